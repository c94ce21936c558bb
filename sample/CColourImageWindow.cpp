#include "sample/CColourImageWindow.h"

#include "app/AppGlobals.h"
#include "app/CAppSettings.h"
#include "app/MainCommandTable.h"
// Only to pass the main window on as the page's parent.
#include "app/CMainWindow.h"
#include "colour/ColourFormat.h"
#include "library/LibraryCommands.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "tables/CLibColourTable.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSignalMapper>
#include <QTableWidget>
#include <QToolButton>

CColourImageWindow::CColourImageWindow(CMainWindow* mainWindow)
    : CMainTabbedWindow(mainWindow)
{
    m_view = new CColourImageWindowView(this);
    m_view->setObjectName(QStringLiteral("imageView"));
    connect(m_view, &CColourImageWindowView::imageShown, this, [this]() { reset(false); });
    connect(m_view, &CColourImageWindowView::zoomIndexChanged, this, &CColourImageWindow::zoomIndexChanged);
    connect(m_view->imageWidget(), &CImageWidget::colourPicked, this, &CColourImageWindow::takePick);
    connect(m_view->imageWidget(), &CImageWidget::statusMessage, this, &CColourImageWindow::statusMessage);
    m_libraryTable = new CLibColourTable;
    m_matchDone = false;
    m_filling = false;

    m_commandMapper = new QSignalMapper(this);
    connect(m_commandMapper, &QSignalMapper::mappedInt, this, &CColourImageWindow::processCommand);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildLeftPanel());
    layout->addWidget(m_view);

    reloadLibraryList();
    reset(true);
}

CColourImageWindow::~CColourImageWindow()
{
    deleteResults();
    delete m_libraryTable;
}

void CColourImageWindow::pageActivated() {}

QString CColourImageWindow::titlePrefix()
{
    if (m_imageFileName.isEmpty())
        return QString();
    const QFileInfo file(m_imageFileName);
    const QString separator = QStringLiteral(" - ");
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return file.fileName() + separator;
    return file.fileName() + separator + QDir::toNativeSeparators(folder) + separator;
}

void CColourImageWindow::setImageFileName(const QString& fileName)
{
    m_imageFileName = fileName;
}

void CColourImageWindow::processCommand(int action)
{
    switch (action) {
    case MaintainLibrary:
        if (runLibraryMaintenance(this)) {
            m_resultsTable->setRowCount(0);
            reloadLibraryList();
        }
        break;
    case MatchLibraryColour:
        match(false);
        break;
    case AddColourToDataSet:
        // The button is enabled only with a colour; the guard keeps a stray
        // command from recording the reset white.
        if (m_colourSelected)
            emit addColourToDataSetRequested(m_currentColour.r, m_currentColour.g, m_currentColour.b);
        break;
    case AddColourToLibrary:
        if (m_colourSelected) {
            addColourToLibrary(m_libraryTable, this, m_currentColour.r, m_currentColour.g, m_currentColour.b);
        } else {
            QMessageBox::critical(this, tr("Tintwise"), tr("Please  first match the colour ...."),
                                  QMessageBox::Ok);
        }
        break;
    case ClickSelect:
    case RubberBandSelect:
        setPickMethod(action);
        break;
    case SingleSelection:
    case MultipleSelection:
        setSelectionMode(action);
        break;
    case ClearMultipleSelection:
        multiSelectClearAll();
        redrawSelectionMarkers();
        break;
    default:
        break;
    }
}

// The action carries the checked state: its button follows it whenever the
// action changes, so setting the button alone would be undone later.
void CColourImageWindow::setCommandChecked(int id, bool checked)
{
    if (QAction* action = commandAction(id))
        action->setChecked(checked);
}

void CColourImageWindow::setColourCommandsEnabled(bool enabled)
{
    commandAction(AddColourToDataSet)->setEnabled(enabled);
    commandAction(MatchLibraryColour)->setEnabled(enabled);
    commandAction(AddColourToLibrary)->setEnabled(enabled);
}

void CColourImageWindow::setPickMethod(int method)
{
    m_pickMethod = method;
    setCommandChecked(ClickSelect, false);
    setCommandChecked(RubberBandSelect, false);
    m_pickSizeCombo->setCurrentIndex(0);
    setCommandChecked(method, true);
    m_view->setRubberBandMode(method == RubberBandSelect);
}

void CColourImageWindow::setSelectionMode(int mode)
{
    m_selectionMode = mode;
    setCommandChecked(SingleSelection, false);
    setCommandChecked(MultipleSelection, false);
    resetMultipleSelection();
    setCommandChecked(mode, true);
}

void CColourImageWindow::takePick(const RgbColour& colour, const QRect& area)
{
    if (m_selectionMode == MultipleSelection)
        addToMultipleSelection(colour, area);
    else
        showColour(colour.r, colour.g, colour.b, false);
}

int CColourImageWindow::zoomIndex() const
{
    return m_view->zoomIndex();
}

void CColourImageWindow::colourPickSizeChanged(int index)
{
    if (index < 0)
        return;
    m_view->imageWidget()->setPickSize(m_pickSizeCombo->itemData(index).toInt());
}

void CColourImageWindow::showColour(double r, double g, double b, bool none)
{
    m_currentColour = RgbColour{r, g, b};
    const ColourComponentTexts rgb = formatRgbComponents(m_currentColour, 2, false);
    const ColourComponentTexts lab = formatLabComponents(m_currentColour, 2);

    if (none) {
        m_colourSelected = false;
        m_swatchBox->setStyleSheet(QStringLiteral("border:1px transparent"));
        m_swatch->setStyleSheet(QStringLiteral("background:transparent;"));
    } else {
        m_colourSelected = true;
        setColourCommandsEnabled(true);
        m_swatchBox->setStyleSheet(QStringLiteral("border:1px solid black"));
        m_swatch->setStyleSheet(QStringLiteral("background-color:%1;").arg(colourName(m_currentColour)));
        m_rgbValues[0]->setText(rgb.first);
        m_rgbValues[1]->setText(rgb.second);
        m_rgbValues[2]->setText(rgb.third);
        m_labValues[0]->setText(lab.first);
        m_labValues[1]->setText(lab.second);
        m_labValues[2]->setText(lab.third);
    }
    m_legendLabel->setVisible(!none);
    for (int i = 0; i < 3; ++i) {
        m_rgbCaptions[i]->setVisible(!none);
        m_rgbValues[i]->setVisible(!none);
        m_labCaptions[i]->setVisible(!none);
        m_labValues[i]->setVisible(!none);
    }
}

void CColourImageWindow::refreshRgbLabels()
{
    if (!m_colourSelected)
        return;
    const ColourComponentTexts rgb = formatRgbComponents(m_currentColour, 2, false);
    m_rgbValues[0]->setText(rgb.first);
    m_rgbValues[1]->setText(rgb.second);
    m_rgbValues[2]->setText(rgb.third);
}

void CColourImageWindow::reset(bool full)
{
    if (full) {
        setPickMethod(ClickSelect);
        setSelectionMode(SingleSelection);
    }
    m_view->zoom(ZoomActualSize);
    multiSelectClearAll();
    m_colourSelected = false;
    setColourCommandsEnabled(false);
    showColour(1.0, 1.0, 1.0, true);
    deleteResults();
    m_resultsTable->clear();
    m_resultsTable->setRowCount(0);
}
