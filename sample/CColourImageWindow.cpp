#include "sample/CColourImageWindow.h"

#include "app/AppGlobals.h"
#include "app/CAppSettings.h"
#include "app/MainCommandTable.h"
#include "app/SettingRows.h"
// Only to pass the main window on as the page's parent.
#include "app/CMainWindow.h"
#include "colour/ColourFormat.h"
#include "library/LibraryCommands.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"
#include "sample/CMatchResultsTable.h"
#include "sample/CMultipleSelectionStrip.h"
#include "tables/CLibColourTable.h"
#include "tables/TableMatching.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSignalMapper>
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

    connect(m_multipleSelection, &CMultipleSelectionStrip::averageChanged, this,
            &CColourImageWindow::chooseColour);
    connect(m_multipleSelection, &CMultipleSelectionStrip::rectanglesChanged, m_view->imageWidget(),
            &CImageWidget::drawSelectionMarkers);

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
        // However the dialog closed, a changed table must not stay loaded.
        if (runLibraryMaintenance(this, forwardHelp(this))) {
            m_resultsTable->clearResults();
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
            // The file is read afresh and written; the page keeps what was
            // written, or its own table when nothing was.
            std::unique_ptr<CLibColourTable> updated =
                addColourToLibrary(m_libraryTable->fileName(), this, forwardHelp(this), m_currentColour);
            if (updated) {
                delete m_libraryTable;
                m_libraryTable = updated.release();
            }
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
        m_multipleSelection->clearAll();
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
    m_multipleSelection->reset();
    setCommandChecked(mode, true);
}

const CMultipleSelect* CColourImageWindow::items() const
{
    return m_multipleSelection->items();
}

int CColourImageWindow::itemCount() const
{
    return m_multipleSelection->count();
}

void CColourImageWindow::addToMultipleSelection(const RgbColour& colour, const QRect& rectangle)
{
    m_multipleSelection->add(colour, rectangle);
}

void CColourImageWindow::redrawSelectionMarkers()
{
    m_view->imageWidget()->drawSelectionMarkers(m_multipleSelection->rectangles());
}

void CColourImageWindow::takePick(const RgbColour& colour, const QRect& area)
{
    if (m_selectionMode == MultipleSelection)
        addToMultipleSelection(colour, area);
    else
        chooseColour(colour);
}

void CColourImageWindow::chooseColour(const RgbColour& colour)
{
    showColour(colour.r, colour.g, colour.b, false);
    // An empty table was reported by the match itself; it is not reported
    // again with every pick.
    if (m_libraryTable->count() > 0)
        match(true);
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
    m_multipleSelection->clearAll();
    m_colourSelected = false;
    setColourCommandsEnabled(false);
    showColour(1.0, 1.0, 1.0, true);
    deleteResults();
    m_resultsTable->clearResults();
}

void CColourImageWindow::deleteResults()
{
    deleteMatchResults(m_results);
}

// The least number of rows listed, held to the setting's range, so that no
// value set in memory can make the page list every entry of a large table.
static int listedMinimum()
{
    const SettingRow* row = settingRow(QStringLiteral("General/maxRecordsDisplay"));
    return qBound(row->minimum, appSettings().maxRecordsDisplay, row->maximum);
}

void CColourImageWindow::match(bool automatic)
{
    if (!automatic && !m_colourSelected) {
        QMessageBox::warning(this, tr("Tintwise"), tr("No Colour has been selected for matching."),
                             QMessageBox::Ok);
        return;
    }
    if (automatic && !(m_matchDone && m_colourSelected))
        return;

    m_matchDone = true;
    deleteResults();

    if (m_libraryTable->count() > 0) {
        m_results = scoreTable(*m_libraryTable, m_currentColour);
        const int minimumCount = listedMinimum();
        QVector<MatchResult> listed;
        for (int i = 0; i < m_results.size() && isResultListed(i, m_results.at(i)->deltaE, minimumCount); ++i)
            listed.append(*m_results.at(i));
        m_resultsTable->showResults(listed, appSettings().rgbFormat, appSettings().matchUnits());
        commandAction(AddColourToLibrary)->setEnabled(true);
        return;
    }

    m_resultsTable->clearResults();
    const QString selectedLibrary = appSettings().selectedLibrary;
    const QString name = selectedLibrary.isEmpty() ? tr("selected") : QFileInfo(selectedLibrary).baseName();
    QMessageBox::warning(this, tr("Tintwise"),
                         tr("The %1 Colour Match Library is empty, so a match cannot be attempted.").arg(name),
                         QMessageBox::Ok);
}
