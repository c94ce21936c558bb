// The left panel of the Sample and Match page: picking controls, colour
// display, multiple-selection strip, library choice and the results table.
#include "sample/CColourImageWindow.h"

#include "app/AppGlobals.h"
#include "app/PageHelpers.h"
#include "sample/CMatchResultsTable.h"
#include "sample/CMultipleSelectionStrip.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSignalMapper>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct PageCommandRow
{
    int id;
    const char* objectName;
    const char* text;
    const char* iconFile;
    bool checkable;
};

// Indexed by id - MaintainLibrary.
const PageCommandRow pageCommands[] = {
    {MaintainLibrary, "MaintainLibrary", QT_TRANSLATE_NOOP("CColourImageWindow", "Maintain Colour Library"),
     "sm_toolbar/btn_toolbar_maintain.png", false},
    {MatchLibraryColour, "MatchLibraryColour", QT_TRANSLATE_NOOP("CColourImageWindow", "Match Library Colour"),
     "sm_toolbar/btn_toolbar_match.png", false},
    {AddColourToDataSet, "AddColourToDataSet", QT_TRANSLATE_NOOP("CColourImageWindow", "Add Colour to DataSet"),
     "sm_toolbar/btn_toolbar_add_data.png", false},
    {AddColourToLibrary, "AddColourToLibrary",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Add Colour to Colour Library"), "sm_toolbar/btn_toolbar_add_lib.png",
     false},
    {ClickSelect, "ClickSelect", QT_TRANSLATE_NOOP("CColourImageWindow", "Click Select Colour"),
     "sm_toolbar/btn_toolbar_pick.png", true},
    {RubberBandSelect, "RubberBandSelect", QT_TRANSLATE_NOOP("CColourImageWindow", "Rubber Band Select Colour"),
     "sm_toolbar/btn_toolbar_pick_drag.png", true},
    {SingleSelection, "SingleSelection", QT_TRANSLATE_NOOP("CColourImageWindow", "Single Selection"),
     "sm_toolbar/btn_toolbar_pick_single.png", true},
    {MultipleSelection, "MultipleSelection", QT_TRANSLATE_NOOP("CColourImageWindow", "Multiple Selection"),
     "sm_toolbar/btn_toolbar_pick_sum.png", true},
    {ClearMultipleSelection, "ClearMultipleSelection",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Clear Multiple Selection"), "sm_toolbar/btn_toolbar_multi_done.png",
     false},
};

// A label sized once by sizingText, so that its texts never move the layout,
// and keeping its place while hidden.
QLabel* createSizedLabel(const QString& sizingText, const QString& text, Qt::Alignment alignment)
{
    QLabel* label = createFixedLabel(sizingText);
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    keepPlaceWhenHidden(label);
    return label;
}

// The space between the panel's groups of controls.
constexpr int PanelGap = 8;

} // namespace

QAction* CColourImageWindow::commandAction(int id) const
{
    if (id < MaintainLibrary || id > ClearMultipleSelection)
        return nullptr;
    return m_actions[id - MaintainLibrary];
}

QToolButton* CColourImageWindow::createCommandButton(int id)
{
    const PageCommandRow& row = pageCommands[id - MaintainLibrary];
    auto* action = new QAction(QIcon(widgetResourceRoot + QLatin1String(row.iconFile)),
                               QCoreApplication::translate("CColourImageWindow", row.text), this);
    action->setObjectName(QStringLiteral("action") + QLatin1String(row.objectName));
    action->setCheckable(row.checkable);
    m_actions[id - MaintainLibrary] = action;
    QToolButton* button = createToolButton(m_commandMapper, action, id, row.checkable);
    button->setObjectName(QStringLiteral("button") + QLatin1String(row.objectName));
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
    auto* toolBar = new QToolBar;
    toolBar->setObjectName(QStringLiteral("sampleToolBar"));
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setAllowedAreas(Qt::LeftToolBarArea);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);

    auto* group = new QGroupBox;
    auto* layout = new QVBoxLayout(group);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(buildPickingColumn());
    addVerticalRule(columns);
    m_multipleSelectionButton = createCommandButton(MultipleSelection);
    m_multipleSelection = new CMultipleSelectionStrip(m_multipleSelectionButton,
                                                      createCommandButton(ClearMultipleSelection));
    columns->addWidget(m_multipleSelection);
    layout->addLayout(columns);

    addHorizontalRule(layout);

    layout->addWidget(createFixedLabel(tr("Colour Match Library")), 0, Qt::AlignHCenter);
    layout->addLayout(buildLibraryRow());

    // The panel spends its height sparingly: on a 1280x720 screen the
    // results keep room for four rows.
    layout->addSpacing(PanelGap);
    setUpResultsTable(layout);

    toolBar->addWidget(group);
    return toolBar;
}

QLayout* CColourImageWindow::buildPickingColumn()
{
    auto* column = new QVBoxLayout;
    // Beside the multiple selection's heading, so that both share one line.
    column->addWidget(createFixedLabel(tr("Select Colour")), 0, Qt::AlignHCenter);

    auto* pickRow = new QHBoxLayout;
    m_clickSelectButton = createCommandButton(ClickSelect);
    m_rubberBandButton = createCommandButton(RubberBandSelect);
    m_singleSelectionButton = createCommandButton(SingleSelection);
    pickRow->addWidget(m_clickSelectButton);
    pickRow->addWidget(m_rubberBandButton);
    pickRow->addStretch();
    pickRow->addWidget(m_singleSelectionButton);
    column->addLayout(pickRow);

    column->addSpacing(PanelGap);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(tr("Pick Size:")));
    m_pickSizeCombo = new QComboBox;
    m_pickSizeCombo->setObjectName(QStringLiteral("pickSizeCombo"));
    m_pickSizeCombo->addItem(tr("1x1"), 1);
    m_pickSizeCombo->addItem(tr("3x3"), 3);
    m_pickSizeCombo->addItem(tr("5x5"), 5);
    m_pickSizeCombo->addItem(tr("7x7"), 7);
    m_pickSizeCombo->addItem(tr("9x9"), 9);
    connect(m_pickSizeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CColourImageWindow::colourPickSizeChanged);
    sizeRow->addWidget(m_pickSizeCombo);
    sizeRow->addStretch();
    column->addLayout(sizeRow);

    column->addSpacing(8);
    m_legendLabel = new QLabel(tr("RGB=Red,Green,Blue"));
    m_legendLabel->setObjectName(QStringLiteral("legendLabel"));
    keepPlaceWhenHidden(m_legendLabel);
    column->addWidget(m_legendLabel, 0, Qt::AlignHCenter);

    auto* colourRow = new QHBoxLayout;
    colourRow->addStretch();
    m_swatchBox = new QWidget;
    m_swatchBox->setObjectName(QStringLiteral("swatchBox"));
    m_swatchBox->setFixedSize(34, 51);
    auto* swatchLayout = new QGridLayout(m_swatchBox);
    swatchLayout->setContentsMargins(0, 0, 0, 0);
    m_swatch = new QLabel;
    m_swatch->setObjectName(QStringLiteral("swatch"));
    swatchLayout->addWidget(m_swatch);
    colourRow->addWidget(m_swatchBox);
    colourRow->addStretch();

    auto* grid = new QGridLayout;
    const QString rgbCaptions[3] = {tr("R:"), tr("G:"), tr("B:")};
    const QString labCaptions[3] = {tr("L*:"), tr("a*:"), tr("b*:")};
    const QString captionSize = QStringLiteral(" L*:");
    const QString valueSize = QStringLiteral("-00.000");
    for (int i = 0; i < 3; ++i) {
        m_rgbCaptions[i] = createSizedLabel(captionSize, rgbCaptions[i], Qt::AlignRight);
        m_rgbValues[i] = createSizedLabel(valueSize, QString(), Qt::AlignLeft);
        m_labCaptions[i] = createSizedLabel(captionSize, labCaptions[i], Qt::AlignRight);
        m_labValues[i] = createSizedLabel(valueSize, QString(), Qt::AlignLeft);
        m_rgbValues[i]->setObjectName(QStringLiteral("rgbValue%1").arg(i));
        m_labValues[i]->setObjectName(QStringLiteral("labValue%1").arg(i));
        grid->addWidget(m_rgbCaptions[i], i, 0);
        grid->addWidget(m_rgbValues[i], i, 1);
        grid->addWidget(m_labCaptions[i], i, 2);
        grid->addWidget(m_labValues[i], i, 3);
    }
    colourRow->addLayout(grid);
    colourRow->addStretch();
    column->addLayout(colourRow);

    column->addSpacing(PanelGap);
    auto* commandRow = new QHBoxLayout;
    m_matchButton = createCommandButton(MatchLibraryColour);
    m_addToDataSetButton = createCommandButton(AddColourToDataSet);
    commandRow->addWidget(m_matchButton);
    commandRow->addStretch();
    commandRow->addWidget(m_addToDataSetButton);
    column->addLayout(commandRow);
    return column;
}

QLayout* CColourImageWindow::buildLibraryRow()
{
    auto* row = new QHBoxLayout;
    m_addToLibraryButton = createCommandButton(AddColourToLibrary);
    row->addWidget(m_addToLibraryButton);
    row->addStretch();
    m_libraryCombo = new QComboBox;
    m_libraryCombo->setObjectName(QStringLiteral("libraryCombo"));
    connect(m_libraryCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CColourImageWindow::colourTableComboListChanged);
    row->addWidget(m_libraryCombo);
    row->addSpacing(8);
    row->addWidget(createCommandButton(MaintainLibrary));
    row->addStretch();
    return row;
}
