// The "Sample && Match" page: its commands, the picking modes, the current
// colour and the match; the left panel is built here too.
#include "sample/CColourImageWindow.h"

#include "widgets/PageHelpers.h"
#include "settings/CAppSettings.h"
#include "widgets/WidgetResources.h"
#include "colour/ColourConversions.h"
#include "library/LibraryCommands.h"
#include "sample/CColourDisplay.h"
#include "sample/CSampleColourTransfer.h"
#include "sample/CSampleScreenPick.h"
#include "widgets/CColourCopyActions.h"
#include "widgets/CColourRowsActions.h"
#include "sample/CColourImageWindowView.h"
#include "sampling/PixelReadingAhead.h"
#include "sampling/ZoomFactors.h"
#include "sample/CImageWidget.h"
#include "sample/CLibraryTableChoice.h"
#include "sample/CMatchDetails.h"
#include "sample/MatchAdviceText.h"
#include "colour/ColourSpread.h"
#include "sample/CMatchResultsModel.h"
#include "sample/CMatchResultsTable.h"
#include "sample/CMultipleSelectionStrip.h"
#include "tables/CLibColourTable.h"
#include "tables/TableMatching.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The space between the panel's groups of controls, beside the layout's own.
constexpr int PanelGap = 4;

} // namespace

CColourImageWindow::CColourImageWindow(CAppSettings& settings, CLibraryTableChoice* libraryChoice,
                                       const HelpRoute& help, QWidget* parent)
    : CMainTabbedWindow(parent)
    , m_settings(settings)
    , m_help(help)
    , m_libraryChoice(libraryChoice)
{
    m_view = new CColourImageWindowView(this);
    m_view->setObjectName(QStringLiteral("imageView"));
    connect(m_view, &CColourImageWindowView::imageShown, this, [this]() { reset(Reset::ImageOnly); });
    connect(m_view->imageWidget(), &CImageWidget::colourPicked, this, &CColourImageWindow::takePick);
    connect(m_view->imageWidget(), &CImageWidget::spreadMeasured, this, &CColourImageWindow::takeSpread);
    connect(m_view->imageWidget(), &CImageWidget::statusMessage, this, &CColourImageWindow::statusMessage);
    m_matchDone = false;

    createActions();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildLeftPanel());
    layout->addLayout(buildViewColumn());

    connect(m_multipleSelection, &CMultipleSelectionStrip::averageChanged, this,
            &CColourImageWindow::chooseColour);
    connect(m_multipleSelection, &CMultipleSelectionStrip::countChanged, this, &CColourImageWindow::updateActions);
    connect(m_resultsTable, &CMatchResultsTable::currentResultChanged, this,
            &CColourImageWindow::showResultDetails);
    connect(m_multipleSelection, &CMultipleSelectionStrip::rectanglesChanged, m_view->imageWidget(),
            &CImageWidget::drawSelectionMarkers);
    // A match belongs to the table it was run on: the automatic repeat waits
    // for the next match on the new one (the rows stay until then).
    connect(m_libraryChoice, &CLibraryTableChoice::tableChanged, this, [this]() { m_matchDone = false; });
    connect(m_libraryChoice, &CLibraryTableChoice::libraryFolderUnusable, this, &CColourImageWindow::statusMessage);
    connect(&m_settings, &CAppSettings::changed, this, &CColourImageWindow::followSetting);
    followSetting(CAppSettings::AverageInRgb);
    followSetting(CAppSettings::RgbFormat);

    reloadLibraryList();
    reset(Reset::Full);
}

CColourImageWindow::~CColourImageWindow()
{
    deleteResults();
}

const CLibColourTable* CColourImageWindow::libraryTable() const
{
    return m_libraryChoice->table();
}

void CColourImageWindow::reloadLibraryList()
{
    m_libraryChoice->reload();
}

void CColourImageWindow::currentPageChanged()
{
    updateActions();
}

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

void CColourImageWindow::setImageFileName(const QString& fileName, PixelReadingAhead* ahead)
{
    m_imageFileName = fileName;
    updatePixelReading(ahead);
}

void CColourImageWindow::updatePixelReading(PixelReadingAhead* ahead)
{
    m_reading = PixelReading();
    if (!m_imageFileName.isEmpty()) {
        QString problem;
        const bool useProfiles = m_settings.flag(CAppSettings::UseEmbeddedProfiles);
        m_reading = ahead ? ahead->take(m_imageFileName, useProfiles, &problem)
                          : pixelReadingFor(m_imageFileName, useProfiles, &problem);
        // Reported once, when the image is opened; its colours are then read
        // as sRGB (a CMYK image's approximately).
        if (!problem.isEmpty())
            emit statusMessage(tr("The colour profile of %1 cannot be used (%2); its colours are read as %3.")
                                   .arg(QFileInfo(m_imageFileName).fileName(), problem, fallbackSpaceName(m_reading)));
    }
    const bool deep = m_reading.fullDepth && isSixteenBitFormat(m_view->loadedImage().format());
    // Four decimals show what a 16-bit pick holds beyond 8 bits.
    m_rgbDecimals = deep ? 4 : 2;
    m_view->imageWidget()->setPixelReading(m_reading);
    // The colours are still read through the profile; only the view shows
    // the file's numbers.
    if (!m_view->setDisplayProfile(m_reading.profile))
        emit statusMessage(tr("%1 is too large to be shown through its colour profile: it is shown as its numbers "
                              "are, and its colours are still read through the profile.")
                               .arg(QFileInfo(m_imageFileName).fileName()));
    m_multipleSelection->setProfile(m_reading.profile);
    m_colourDisplay->setColourSpace(m_imageFileName.isEmpty() ? QString() : colourSpaceName());
}

QString CColourImageWindow::colourSpaceName() const
{
    return ::colourSpaceName(m_reading, m_settings.flag(CAppSettings::UseEmbeddedProfiles));
}

RgbColour CColourImageWindow::currentColourInSrgb() const
{
    return m_reading.profile.isValid() ? labToRgb(m_currentPick.lab) : m_currentPick.rgb;
}

void CColourImageWindow::maintainLibrary()
{
    if (runLibraryMaintenance(this, m_settings, m_help,
                              CurrentPick{!m_colourSelected, m_currentPick.display, m_currentPick.lab})) {
        m_resultsTable->clearResults();
        reloadLibraryList();
    }
}

void CColourImageWindow::addCurrentToDataSet()
{
    if (!m_colourSelected)
        return;
    // Data sets and library tables hold sRGB.
    const RgbColour colour = currentColourInSrgb();
    emit addColourToDataSetRequested(colour.r, colour.g, colour.b);
}

void CColourImageWindow::addCurrentToLibrary()
{
    if (!m_colourSelected) {
        QMessageBox::critical(this, tr("Tintwise"), tr("Please  first match the colour ...."), QMessageBox::Ok);
        return;
    }
    // The file is read afresh and written; the page keeps what was written,
    // or its own table when nothing was.
    m_libraryChoice->replaceTable(addColourToLibrary(libraryTable()->fileName(), this, m_help, currentColourInSrgb(),
                                                     m_settings.number(CAppSettings::RgbFormat)));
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

void CColourImageWindow::takePick(const PickedColour& colour, const QRect& area)
{
    CImageWidget* widget = m_view->imageWidget();
    if (selectionMode() == SelectionMode::Multiple) {
        // The multiple selection says how alike its picks are, not how
        // alike each pick's pixels.
        widget->cancelSpread();
        m_multipleSelection->add(colour, area);
    } else {
        m_nextPickAwaitsSpread = widget->spreadPending();
        chooseColour(colour);
        m_currentArea = area;
    }
}

void CColourImageWindow::takeSpread(const SpreadFigures& figures)
{
    if (!m_spreadAwaited)
        return;
    m_spreadAwaited = false;
    m_currentPick.spread = figures;
    showSpread();
}

void CColourImageWindow::rereadPicks()
{
    CImageWidget* widget = m_view->imageWidget();
    const QList<QRect> areas = m_multipleSelection->rectangles();
    if (!areas.isEmpty()) {
        m_multipleSelection->clearAll();
        for (const QRect& area : areas)
            m_multipleSelection->add(widget->pickedColour(area), area);
        return;
    }
    if (m_colourSelected && !m_currentArea.isEmpty())
        showPick(widget->pickedColour(m_currentArea), ColourShown::Colour);
}

void CColourImageWindow::chooseColour(const PickedColour& colour)
{
    showPick(colour, ColourShown::Colour);
    // An empty table was reported by the match itself; it is not reported
    // again with every pick.
    if (libraryTable()->count() > 0)
        match(MatchRun::Repeated);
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

void CColourImageWindow::showColour(double r, double g, double b, ColourShown shown)
{
    showPick(pickedColour(RgbColour{r, g, b}, m_reading.profile), shown);
}

void CColourImageWindow::showPick(const PickedColour& pick, ColourShown shown)
{
    const bool none = shown == ColourShown::None;
    // A colour from anywhere but the image's own area has no area to read
    // again; takePick sets it after this.
    m_currentArea = QRect();
    m_currentPick = pick;
    m_colourSelected = !none;
    // Any other colour shown drops a spread still awaited.
    m_spreadAwaited = std::exchange(m_nextPickAwaitsSpread, false) && !none;
    emit currentPickChanged(pick.display, pick.lab, none ? PickPresence::None : PickPresence::Picked);
    if (none) {
        m_colourDisplay->clear();
        showSpread();
        return;
    }
    updateActions();
    m_colourDisplay->showPick(pick, m_rgbDecimals);
    showSpread();
}

void CColourImageWindow::refreshRgbLabels()
{
    m_colourDisplay->setRgbFormat(m_settings.number(CAppSettings::RgbFormat));
}

void CColourImageWindow::followSetting(CAppSettings::Key key)
{
    switch (key) {
    case CAppSettings::AverageInRgb:
        m_view->imageWidget()->setAveragingMode(m_settings.averagingMode());
        return;
    case CAppSettings::UseEmbeddedProfiles:
        // Later picks read the image as the setting now says.
        updatePixelReading();
        break;
    case CAppSettings::RgbFormat:
        refreshRgbLabels();
        break;
    case CAppSettings::ScoreAsPercent:
    case CAppSettings::MaxRecordsDisplay:
        break;
    default:
        return;
    }
    // The rows show in the new units and formats at once.
    match(MatchRun::Repeated);
}

void CColourImageWindow::reset(Reset scope)
{
    if (scope == Reset::Full) {
        setPickMethod(PickMethod::Click);
        setSelectionMode(SelectionMode::Single);
    }
    m_view->zoom(ZoomStepActualSize);
    m_multipleSelection->clearAll();
    m_colourSelected = false;
    showColour(1.0, 1.0, 1.0, ColourShown::None);
    updateActions();
    deleteResults();
    m_resultsTable->clearResults();
}

void CColourImageWindow::deleteResults()
{
    m_results = CMatchResults();
}

void CColourImageWindow::match(MatchRun run)
{
    if (run == MatchRun::Asked && !m_colourSelected) {
        QMessageBox::warning(this, tr("Tintwise"), tr("No Colour has been selected for matching."),
                             QMessageBox::Ok);
        return;
    }
    if (run == MatchRun::Repeated && !(m_matchDone && m_colourSelected))
        return;

    m_matchDone = true;
    deleteResults();

    if (m_allTablesCheck->isChecked()) {
        QStringList problems;
        const QList<LibraryMatchRow> rows = m_libraryChoice->matchAllTables(
            m_currentPick.lab, ListedRows::listingRule(m_settings.number(CAppSettings::MaxRecordsDisplay)),
            &problems);
        if (!problems.isEmpty())
            emit statusMessage(tr("Left out of All tables: %1").arg(problems.join(QStringLiteral("; "))));
        if (!rows.isEmpty()) {
            QVector<MatchResult> listed;
            QStringList tableNames;
            for (const LibraryMatchRow& row : rows) {
                listed.append(row.result);
                tableNames.append(row.tableName);
            }
            m_resultsTable->showResults(listed, m_currentPick.lab, m_settings.number(CAppSettings::RgbFormat),
                                        m_settings.matchUnits(), tableNames);
            return;
        }
    } else if (libraryTable()->count() > 0) {
        // The table is prepared once after it changed; each match then looks
        // only at the entries near the colour in lightness, and keeps no
        // record of the others.
        m_results = m_libraryChoice->preparedTable().matchListed(
            m_currentPick.lab, ListedRows::listingRule(m_settings.number(CAppSettings::MaxRecordsDisplay)));
        QVector<MatchResult> listed;
        listed.reserve(m_results.count());
        for (int i = 0; i < m_results.count(); ++i)
            listed.append(m_results.at(i));
        m_resultsTable->showResults(listed, m_currentPick.lab, m_settings.number(CAppSettings::RgbFormat),
                                    m_settings.matchUnits());
        return;
    }

    m_resultsTable->clearResults();
    // The table the chooser shows, not the stored choice: after the library
    // folder changed, that named a table of the old folder.
    const QString name = m_libraryChoice->currentText();
    QString text;
    if (name.isEmpty())
        text = tr("The library folder holds no colour table, so a match cannot be attempted.");
    else if (m_allTablesCheck->isChecked())
        text = tr("Every table of the library is empty, so a match cannot be attempted.");
    else
        text = tr("The %1 Colour Match Library is empty, so a match cannot be attempted.").arg(name);
    QMessageBox box(QMessageBox::Warning, tr("Tintwise"), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The left panel: the picking controls and the colour display beside the
// multiple selection, the library choice, the results.

QToolButton* CColourImageWindow::createCommandButton(QAction* action)
{
    QToolButton* button = createToolButton(action);
    button->setObjectName(QStringLiteral("button") + action->objectName().mid(int(qstrlen("action"))));
    return button;
}

void CColourImageWindow::addHorizontalRule(QBoxLayout* layout)
{
    auto* rule = new QGroupBox;
    rule->setFlat(true);
    rule->setMaximumHeight(2);
    layout->addWidget(rule);
}

void CColourImageWindow::addVerticalRule(QBoxLayout* layout)
{
    layout->addSpacing(17);
    auto* rule = new QGroupBox;
    rule->setFlat(true);
    rule->setMaximumWidth(2);
    layout->addWidget(rule);
    layout->addSpacing(17);
}

void CColourImageWindow::setUpResultsTable(QBoxLayout* layout)
{
    m_resultsTable = new CMatchResultsTable(this);
    layout->addWidget(m_resultsTable, 1);
}

QWidget* CColourImageWindow::buildLeftPanel()
{
    auto* group = new QGroupBox;
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(4);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(buildPickingColumn());
    addVerticalRule(columns);
    m_multipleSelectionButton = createCommandButton(m_actions.multipleSelection);
    m_multipleSelection = new CMultipleSelectionStrip(m_settings, m_multipleSelectionButton,
                                                      createCommandButton(m_actions.clearMultipleSelection));
    columns->addWidget(m_multipleSelection);
    layout->addLayout(columns);
    layout->addWidget(m_colourDisplay->colourSpaceLine());

    // The heading sits in the rule, which costs the results no line of
    // their own on a netbook's screen.
    auto* heading = new QHBoxLayout;
    addHorizontalRule(heading);
    heading->addWidget(createFixedLabel(tr("Colour Match Library")));
    addHorizontalRule(heading);
    layout->addLayout(heading);
    layout->addLayout(buildLibraryRow());

    // The panel spends its height sparingly: on a 1280x720 screen the
    // results keep room for four rows, on a 1024x600 one for three under a
    // window manager's title bar.
    setUpResultsTable(layout);

    return createPagePanelBar(QStringLiteral("sampleToolBar"), group);
}

QLayout* CColourImageWindow::buildPickingColumn()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    // Beside the multiple selection's heading, so that both share one line.
    column->addWidget(createFixedLabel(tr("Select Colour")), 0, Qt::AlignHCenter);

    // The pick size sits between the pick methods and the selection mode, on
    // their row: a row of its own cost the results list a row on a netbook.
    auto* pickRow = new QHBoxLayout;
    m_clickSelectButton = createCommandButton(m_actions.clickSelect);
    m_rubberBandButton = createCommandButton(m_actions.rubberBandSelect);
    m_singleSelectionButton = createCommandButton(m_actions.singleSelection);
    pickRow->addWidget(m_clickSelectButton);
    pickRow->addWidget(m_rubberBandButton);
    pickRow->addStretch();
    auto* sizeLabel = new QLabel(tr("Pick Size:"));
    pickRow->addWidget(sizeLabel);
    m_pickSizeCombo = new QComboBox;
    m_pickSizeCombo->setObjectName(QStringLiteral("pickSizeCombo"));
    m_pickSizeCombo->addItem(tr("1x1"), 1);
    m_pickSizeCombo->addItem(tr("3x3"), 3);
    m_pickSizeCombo->addItem(tr("5x5"), 5);
    m_pickSizeCombo->addItem(tr("7x7"), 7);
    m_pickSizeCombo->addItem(tr("9x9"), 9);
    connect(m_pickSizeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CColourImageWindow::colourPickSizeChanged);
    pickRow->addWidget(m_pickSizeCombo);
    pickRow->addStretch();
    pickRow->addWidget(m_singleSelectionButton);
    column->addLayout(pickRow);

    column->addSpacing(PanelGap);
    m_colourDisplay = new CColourDisplay;
    column->addWidget(m_colourDisplay);
    buildColourTransfer();
    buildScreenPick();

    column->addSpacing(PanelGap);
    auto* commandRow = new QHBoxLayout;
    m_matchButton = createCommandButton(m_actions.matchColour);
    m_addToDataSetButton = createCommandButton(m_actions.addToDataSet);
    commandRow->addWidget(m_matchButton);
    // Between the buttons the entry costs the panel no height: the results
    // keep their four rows on a 1280x720 screen.
    commandRow->addWidget(m_transfer->valueEdit(), 1, Qt::AlignVCenter);
    commandRow->addWidget(m_addToDataSetButton);
    column->addLayout(commandRow);
    return column;
}

void CColourImageWindow::buildColourTransfer()
{
    m_transfer = new CSampleColourTransfer(this, [this]() {
        QVector<ClipboardColour> colours;
        if (m_colourSelected)
            colours.append(ClipboardColour{QString(), currentColourInSrgb(), m_currentPick.lab});
        return colours;
    });
    connect(m_transfer, &CSampleColourTransfer::colourGiven, this, &CColourImageWindow::takeGivenColour);
    connect(m_transfer, &CSampleColourTransfer::refused, this, &CColourImageWindow::statusMessage);
    connect(m_colourDisplay, &CColourDisplay::colourDropped, this,
            [this](const TextColour& colour) { m_transfer->takeColour(colour, tr("Dropped colour")); });
    connect(m_colourDisplay, &CColourDisplay::dropRefused, this,
            [this](const QString& reason) { m_transfer->refuse(tr("What was dropped"), reason); });
    m_colourDisplay->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_colourDisplay, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QMenu menu(this);
        m_transfer->addTo(&menu);
        menu.exec(m_colourDisplay->mapToGlobal(position));
    });
}

void CColourImageWindow::buildScreenPick()
{
    m_screenPick = new CSampleScreenPick(this, [this]() {
        CSampleScreenPick::Options options;
        options.pickSize = qMax(1, m_pickSizeCombo->currentData().toInt());
        options.mode = m_settings.averagingMode();
        return options;
    });
    connect(m_screenPick, &CSampleScreenPick::colourGiven, this, &CColourImageWindow::takeGivenColour);
    connect(m_screenPick, &CSampleScreenPick::refused, this, &CColourImageWindow::statusMessage);
    m_actions.pickFromScreen = m_screenPick->action();
}

void CColourImageWindow::takeGivenColour(const PickedColour& colour, const QString& area)
{
    emit statusMessage(area);
    if (selectionMode() == SelectionMode::Multiple)
        m_multipleSelection->add(colour, QRect());
    else
        chooseColour(colour);
}

QLayout* CColourImageWindow::buildViewColumn()
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_view, 1);
    m_details = new CMatchDetails;
    column->addWidget(m_details);
    return column;
}

void CColourImageWindow::showResultDetails(int row)
{
    const QVector<MatchResult>& listed = m_resultsTable->listed();
    if (row < 0 || row >= listed.size()) {
        m_details->clearResult();
        return;
    }
    const QAbstractItemModel* model = m_resultsTable->model();
    const QModelIndex index = model->index(row, CMatchResultsModel::EntryColumn);
    m_details->showResult(m_currentPick.display, listed.at(row), index.data(CMatchResultsModel::TableRole).toString(),
                          index.data(CMatchResultsModel::ScoreTextRole).toString(),
                          index.data(CMatchResultsModel::AdviceRole).toString(),
                          index.data(CMatchResultsModel::TermsRole).toString());
}

void CColourImageWindow::showSpread()
{
    QString line;
    QString shortLine;
    QString note;
    const int picks = m_multipleSelection->count();
    if (m_spreadAwaited && picks < 2)
        return;
    if (m_colourSelected && picks >= 2) {
        QVector<LabColour> labs;
        for (int i = 0; i < picks; ++i)
            labs.append(m_multipleSelection->items()[i].pick.lab);
        const double largest = largestPairDifference(labs);
        line = MatchAdviceText::pairSpreadLine(largest, picks);
        shortLine = MatchAdviceText::pairSpreadShort(largest, picks);
        note = MatchAdviceText::mixedNote(uniformityOf(largest), SelectionMode::Multiple);
    } else if (m_colourSelected && m_currentPick.spread.count > 0) {
        line = MatchAdviceText::spreadLine(m_currentPick.spread);
        shortLine = MatchAdviceText::spreadShort(m_currentPick.spread);
        note = MatchAdviceText::mixedNote(uniformityOf(m_currentPick.spread), SelectionMode::Single);
    }
    m_colourDisplay->setSpread(shortLine, note.isEmpty() ? line : line + QStringLiteral("\n") + note);
    m_details->setSpread(line, note);
}

QLayout* CColourImageWindow::buildLibraryRow()
{
    auto* row = new QHBoxLayout;
    m_addToLibraryButton = createCommandButton(m_actions.addToLibrary);
    row->addWidget(m_addToLibraryButton);
    row->addStretch();
    row->addWidget(m_libraryChoice);
    m_allTablesCheck = new QCheckBox(tr("All tables"));
    m_allTablesCheck->setObjectName(QStringLiteral("allTablesCheck"));
    m_allTablesCheck->setToolTip(tr("Rank the colour against every table of the library at once, naming each "
                                    "row's table"));
    // The rows on show follow the choice at once, once a match was run.
    connect(m_allTablesCheck, &QCheckBox::toggled, this, [this]() { match(MatchRun::Repeated); });
    row->addWidget(m_allTablesCheck);
    row->addSpacing(8);
    row->addWidget(createCommandButton(m_actions.maintainLibrary));
    row->addStretch();
    return row;
}

void CColourImageWindow::createActions()
{
    m_actions = createSamplePageActions(this);
    const std::pair<QAction*, int> zooms[] = {{m_actions.zoomOut, ZoomStepOut},
                                              {m_actions.zoomActualSize, ZoomStepActualSize},
                                              {m_actions.zoomFit, ZoomStepFit},
                                              {m_actions.zoomIn, ZoomStepIn}};
    for (const auto& zoom : zooms) {
        const int step = zoom.second;
        connect(zoom.first, &QAction::triggered, this, [this, step]() { m_view->zoom(step); });
    }
    connect(m_actions.pickMethod, &QActionGroup::triggered, this, [this](QAction* action) {
        setPickMethod(action == m_actions.rubberBandSelect ? PickMethod::RubberBand : PickMethod::Click);
    });
    connect(m_actions.selectionMode, &QActionGroup::triggered, this, [this](QAction* action) {
        setSelectionMode(action == m_actions.multipleSelection ? SelectionMode::Multiple : SelectionMode::Single);
    });

    connect(m_actions.maintainLibrary, &QAction::triggered, this, &CColourImageWindow::maintainLibrary);
    connect(m_actions.matchColour, &QAction::triggered, this, [this]() { match(MatchRun::Asked); });
    connect(m_actions.addToDataSet, &QAction::triggered, this, &CColourImageWindow::addCurrentToDataSet);
    connect(m_actions.addToLibrary, &QAction::triggered, this, &CColourImageWindow::addCurrentToLibrary);
    connect(m_actions.clearMultipleSelection, &QAction::triggered, this, [this]() {
        m_multipleSelection->clearAll();
        redrawSelectionMarkers();
        updateActions();
    });
    connect(m_view, &CColourImageWindowView::zoomIndexChanged, this, &CColourImageWindow::updateActions);
}

void CColourImageWindow::updateActions()
{
    // The colour commands need a colour: the guards in their slots keep a
    // stray trigger from recording the reset white.
    m_transfer->copyActions()->setEnabled(m_colourSelected);
    m_actions.matchColour->setEnabled(m_colourSelected);
    m_actions.addToDataSet->setEnabled(m_colourSelected);
    m_actions.addToLibrary->setEnabled(m_colourSelected);
    m_actions.clearMultipleSelection->setEnabled(m_multipleSelection->count() > 0);
    const int zoom = m_view->zoomIndex();
    m_actions.zoomIn->setEnabled(isCurrentPage() && zoom < ZoomIndexMaximum);
    m_actions.zoomOut->setEnabled(isCurrentPage() && zoom > ZoomIndexMinimum);
    m_actions.zoomActualSize->setEnabled(isCurrentPage() && zoom != ZoomIndexActualSize);
    // The step that fits changes with the window's size, so it stays on.
    m_actions.zoomFit->setEnabled(isCurrentPage());
}

void CColourImageWindow::setPickMethod(PickMethod method)
{
    m_pickSizeCombo->setCurrentIndex(0);
    // The action carries the checked state, and its button follows it.
    (method == PickMethod::RubberBand ? m_actions.rubberBandSelect : m_actions.clickSelect)->setChecked(true);
    m_view->setPickMethod(method);
}

void CColourImageWindow::setSelectionMode(SelectionMode mode)
{
    (mode == SelectionMode::Multiple ? m_actions.multipleSelection : m_actions.singleSelection)->setChecked(true);
    m_multipleSelection->reset();
    updateActions();
}

PickMethod CColourImageWindow::pickMethod() const
{
    return m_actions.rubberBandSelect->isChecked() ? PickMethod::RubberBand : PickMethod::Click;
}

SelectionMode CColourImageWindow::selectionMode() const
{
    return m_actions.multipleSelection->isChecked() ? SelectionMode::Multiple : SelectionMode::Single;
}
