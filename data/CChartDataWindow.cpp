#include "data/CChartDataWindow.h"

#include "palettes/PaletteFile.h"
#include "palettes/PaletteFormat.h"

#include "widgets/PageHelpers.h"
#include "data/CChartDataTabContainer.h"
#include "data/CDataModel.h"
#include "data/CDlgDataColourAdd.h"
#include "data/DataDestination.h"
#include "data/DataNameChecks.h"
#include "settings/CAppSettings.h"
#include "settings/Product.h"
#include "widgets/FocusChainPlacement.h"
#include "widgets/HelpRoute.h"
#include "widgets/TableFileMessages.h"
#include "widgets/PlainMessages.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "All files" is "*": on Linux "*.*" would hide every name without a dot.
QString dataFileFilter()
{
    return CChartDataWindow::tr("Data File(*.txt *.csv);;All files (*)");
}

// Open takes palette files too; Save As writes them as an export.
QString openFileFilter()
{
    return CChartDataWindow::tr("Data File(*.txt *.csv);;") + paletteFileFilters(true)
           + CChartDataWindow::tr(";;All files (*)");
}

} // namespace

CChartDataWindow::CChartDataWindow(CAppSettings& settings, const HelpRoute& help, QWidget* parent)
    : CMainTabbedWindow(parent)
    , m_settings(settings)
    , m_help(help)
{
    m_saveIcon = QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_save_data.png"));
    m_modifiedSaveIcon = QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_save_data_mod.png"));
    QWidget* toolBar = buildToolBar();

    m_model = new CDataModel(&m_dataSet, this);
    m_model->setObjectName(QStringLiteral("dataModel"));
    connect(m_model, &CDataModel::modifiedChanged, this, [this]() {
        updateActions();
        emit titlePrefixChanged();
    });
    updateActions();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(toolBar, 0);
}

CChartDataWindow::~CChartDataWindow()
{
    // The grid, the charts and the model read the data set, a member, which
    // goes before QWidget's destructor deletes the children: they go first.
    delete m_tabContainer;
    delete m_model;
}

CChartDataTabContainer* CChartDataWindow::tabContainer()
{
    if (!m_tabContainer)
        buildTabContainer();
    return m_tabContainer;
}

void CChartDataWindow::showEvent(QShowEvent* event)
{
    tabContainer();
    CMainTabbedWindow::showEvent(event);
}

void CChartDataWindow::buildTabContainer()
{
    m_tabContainer = new CChartDataTabContainer(m_model, this);
    m_tabContainer->setObjectName(QStringLiteral("dataTabContainer"));
    static_cast<QBoxLayout*>(layout())->addWidget(m_tabContainer, 1);
    // Built now, the tabs joined the end of the window's focus chain; Tab
    // reaches them before the tool bar, as it would had they been built
    // with the page.
    placeInFocusChainAfter(this, m_tabContainer);
    placeInFocusChainAfter(m_tabContainer, m_tabContainer->tabs());
    if (m_pick)
        m_tabContainer->showCurrentPick(m_pick->srgb, m_pick->lab,
                                        m_pick->none ? PickPresence::None : PickPresence::Picked);
    // Built while the page is being shown: shown and laid out now, so that
    // the page's first frame holds them.
    if (isVisible()) {
        m_tabContainer->show();
        layout()->activate();
    }
}

QWidget* CChartDataWindow::buildToolBar()
{
    auto* group = new QGroupBox;
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(createFixedLabel(tr("Colour Data")), 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->addStretch();
    m_newButton = createCommandButton(&m_actions.newFile, "NewDataFile", tr("New data file"),
                                      QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_new_data.png")));
    m_openButton = createCommandButton(&m_actions.open, "OpenDataFile", tr("Open data file"),
                                       QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_open_data.png")));
    m_saveButton = createCommandButton(&m_actions.save, "SaveDataFile", tr("Save data file"), m_saveIcon);
    m_saveAsButton = createCommandButton(
        &m_actions.saveAs, "SaveDataFileAs", tr("Save data file As"),
        QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_save_as_data.png")));
    for (QToolButton* button : {m_newButton, m_openButton, m_saveButton, m_saveAsButton})
        row->addWidget(button);
    row->addStretch();
    layout->addLayout(row);

    connect(m_actions.newFile, &QAction::triggered, this, &CChartDataWindow::newSet);
    connect(m_actions.open, &QAction::triggered, this, &CChartDataWindow::openSet);
    connect(m_actions.save, &QAction::triggered, this, &CChartDataWindow::saveSet);
    connect(m_actions.saveAs, &QAction::triggered, this, &CChartDataWindow::saveSetAs);
    return createPagePanelBar(QStringLiteral("dataToolBar"), group);
}

QToolButton* CChartDataWindow::createCommandButton(QAction** action, const char* objectName, const QString& text,
                                                   const QIcon& icon)
{
    *action = new QAction(icon, text, this);
    (*action)->setObjectName(QStringLiteral("action") + QLatin1String(objectName));
    QToolButton* button = createToolButton(*action);
    button->setObjectName(QStringLiteral("button") + QLatin1String(objectName));
    return button;
}

QString CChartDataWindow::titlePrefix()
{
    const QString separator = QStringLiteral(" - ");
    const QString mark = m_model->isModified() ? QStringLiteral("*") : QString();
    if (m_dataSet.untitled())
        return tr("Untitled") + mark + separator;
    if (m_dataSet.fileName().isEmpty())
        return QString();
    const QFileInfo file(m_dataSet.fileName());
    const QString name = file.fileName();
    if (name.isEmpty())
        return QString();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return name + mark + separator;
    return name + mark + separator + QDir::toNativeSeparators(folder) + separator;
}

void CChartDataWindow::newSet()
{
    if (!maybeSave())
        return;
    m_model->clearDataSet(CDataModel::ClearedSet::Untitled);
    m_model->setModified(false);
}

void CChartDataWindow::openSet()
{
    // A cancelled or failed open keeps the set and whether it is modified.
    if (maybeSave() && openDataFile())
        m_model->setModified(false);
}

void CChartDataWindow::saveSet()
{
    if (saveDataFile())
        m_model->setModified(false);
}

void CChartDataWindow::saveSetAs()
{
    if (saveDataFileAs())
        m_model->setModified(false);
}

bool CChartDataWindow::maybeSave()
{
    if (!m_model->isModified())
        return true;
    QMessageBox box(QMessageBox::Question, productName(),
                    tr("Colour Data has been modified.\nWould you like to save your changes?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: {
        const bool saved = saveDataFile();
        if (saved)
            m_model->setModified(false);
        return saved;
    }
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool CChartDataWindow::openDataFile()
{
    QFileDialog dialog(this, tr("Open File"), m_settings.text(CAppSettings::DataDirectory), openFileFilter());
    dialog.setObjectName(QStringLiteral("openDataFileDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList names = dialog.selectedFiles();
    if (names.isEmpty() || names.first().isEmpty())
        return false;
    return loadDataFile(names.first());
}

bool CChartDataWindow::loadDataFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return false;
    rememberDataFolder(fileName);

    // Read into a set of its own, so a file that fails leaves the present set
    // and its unsaved changes as they were.
    CDataColourTable loaded;
    const PaletteFormat* palette = paletteFormatForFile(fileName);
    if (palette && palette->canRead())
        return loadPaletteFile(fileName);
    qint64 lineNumber = 0;
    QString problem;
    switch (loaded.load(fileName, &lineNumber, &problem)) {
    case 0:
        break;
    case 1:
        // Also a folder, or a pipe that would block a reader: only regular
        // files are read.
        showPlainError(this, tr("Error while attempting to open data table:\n%1").arg(fileName));
        return false;
    case 3:
        showPlainError(this, tooManyColoursMessage(fileName));
        return false;
    default:
        showPlainError(this, tr("Unable to load data table:\n%1\n\n%2").arg(fileName, badLineMessage(lineNumber, problem)));
        return false;
    }
    loaded.setUntitled(false);
    m_model->replaceDataSet(loaded);
    // What the file was when read, so a change made to it since is noticed
    // before it is saved over.
    m_dataSet.setFileStamp(loaded.fileStamp());
    return true;
}

bool CChartDataWindow::loadPaletteFile(const QString& fileName)
{
    Palette palette;
    PaletteProblem problem;
    if (!readPaletteFile(fileName, &palette, &problem)) {
        showPlainError(this, tr("The palette file:\n%1\ncannot be opened: %2.")
                                 .arg(QDir::toNativeSeparators(fileName), problem.text()));
        return false;
    }
    CDataColourTable loaded;
    const qint64 renamed = fillTableFromPalette(palette, loaded, QFileInfo(fileName).fileName());
    // A palette is no data file: Save asks where the set goes.
    loaded.setUntitled(true);
    loaded.setFileName(QString());
    m_model->replaceDataSet(loaded);
    if (palette.cmykConverted > 0 || renamed > 0)
        showPlainInformation(this, tr("%1 CMYK colours were converted to sRGB by a naive formula; %2 names were "
                                      "changed to fit a data file (\"#\" became \"\uFF03\", \",\" \";\").")
                                       .arg(palette.cmykConverted)
                                       .arg(renamed));
    return true;
}

bool CChartDataWindow::exportDataSet(const QString& fileName, const PaletteFormat& format)
{
    QString target = fileName;
    if (paletteFormatForFile(target) != &format)
        target += QLatin1Char('.') + format.key();
    const QString name = m_dataSet.fileName().isEmpty() ? QFileInfo(target).completeBaseName()
                                                        : QFileInfo(m_dataSet.fileName()).completeBaseName();
    QString problem;
    if (!writePaletteFile(target, format, paletteFromTable(m_dataSet, name), &problem)) {
        showPlainError(this, tr("The palette file:\n%1\ncould not be written: %2")
                                 .arg(QDir::toNativeSeparators(target), problem));
        return false;
    }
    return true;
}

bool CChartDataWindow::saveDataFile()
{
    if (!m_dataSet.untitled() && !m_dataSet.fileName().isEmpty()) {
        // Someone else changed the file since it was read (another program
        // appended to it, say): saving would lose that, so the user chooses.
        if (m_dataSet.changedOnDisk()) {
            switch (askAboutChangedFile(this, m_dataSet.fileName())) {
            case ChangedFileAnswer::Reload:
                loadDataFile(m_dataSet.fileName());
                return false;
            case ChangedFileAnswer::Cancel:
                return false;
            case ChangedFileAnswer::Overwrite:
                break;
            }
        }
        return saveTableWithMessages(m_dataSet, this, m_dataSet.fileName(), OverwriteQuestion::DontAsk);
    }
    return saveDataFileAs();
}

bool CChartDataWindow::saveDataFileAs()
{
    const QString start = !m_dataSet.untitled() && !m_dataSet.fileName().isEmpty()
                              ? m_dataSet.fileName()
                              : m_settings.text(CAppSettings::DataDirectory);
    QString chosenFilter;
    QString name = QFileDialog::getSaveFileName(this, tr("Save File As"), start,
                                                dataFileFilter() + QStringLiteral(";;") + paletteFileFilters(false),
                                                &chosenFilter);
    if (name.isEmpty())
        return false;
    // A palette format's filter exports the set; the set keeps its own file.
    if (const PaletteFormat* format = paletteFormatForFilter(chosenFilter))
        return exportDataSet(name, *format);
    // The file dialog asked about the name as typed; a completed name that
    // exists is another file, so it is asked about here.
    bool completed = false;
    if (QFileInfo(name).completeSuffix().isEmpty()) {
        name += QStringLiteral(".txt");
        completed = true;
    }
    if (!saveTableWithMessages(m_dataSet, this, name, completed ? OverwriteQuestion::Ask : OverwriteQuestion::DontAsk))
        return false;
    m_dataSet.setFileName(name);
    m_dataSet.setUntitled(false);
    rememberDataFolder(name);
    return true;
}

bool CChartDataWindow::addColourEntry(double r, double g, double b)
{
    QString name;
    for (bool asking = true; asking;) {
        CDlgDataColourAdd dialog(this, m_settings, &m_dataSet, r, g, b, m_help);
        dialog.presetName(name);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        name = dialog.entryName();
        asking = false;

        switch (dialog.destination()) {
        case OpenExisting:
            if (!maybeSave() || !openDataFile())
                return false;
            m_model->setModified(false);
            // The dialog could not know what the file holds. No to using a
            // name twice opens the dialog again, on the file now open, with
            // the name as typed.
            if (!confirmDataNameUse(this, m_dataSet, name))
                asking = true;
            break;
        case NewFile:
            if (!maybeSave())
                return false;
            m_model->clearDataSet(CDataModel::ClearedSet::Untitled);
            break;
        default:
            break;
        }
    }

    m_model->addColour(name, RgbColour{r, g, b});
    m_model->setModified(true);
    return true;
}

void CChartDataWindow::showCurrentPick(const RgbColour& srgb, const LabColour& lab, PickPresence presence)
{
    if (m_tabContainer) {
        m_tabContainer->showCurrentPick(srgb, lab, presence);
        return;
    }
    m_pick.emplace();
    m_pick->none = presence == PickPresence::None;
    m_pick->srgb = srgb;
    m_pick->lab = lab;
}

void CChartDataWindow::rememberDataFolder(const QString& fileName)
{
    const QString folder = QFileInfo(fileName).canonicalPath();
    if (!folder.isEmpty())
        m_settings.set(CAppSettings::DataDirectory, folder);
}

void CChartDataWindow::updateActions()
{
    m_actions.save->setIcon(m_model->isModified() ? m_modifiedSaveIcon : m_saveIcon);
}

