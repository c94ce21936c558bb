// The Sample and Match page's commands, built from one table each: their
// names, texts, icons and shortcuts. The page performs them and sets their
// states.
#include "sample/SamplePageActions.h"

#include "sampling/ZoomFactors.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

namespace {

struct PageCommandRow
{
    QAction* SamplePageActions::*action;
    const char* objectName;
    const char* text;
    const char* iconFile;
    bool checkable;
};

const PageCommandRow pageCommands[] = {
    {&SamplePageActions::maintainLibrary, "MaintainLibrary",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Maintain Colour Library"), "sm_toolbar/btn_toolbar_maintain.png", false},
    {&SamplePageActions::matchColour, "MatchLibraryColour",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Match Library Colour"), "sm_toolbar/btn_toolbar_match.png", false},
    {&SamplePageActions::addToDataSet, "AddColourToDataSet",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Add Colour to DataSet"), "sm_toolbar/btn_toolbar_add_data.png", false},
    {&SamplePageActions::addToLibrary, "AddColourToLibrary",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Add Colour to Colour Library"), "sm_toolbar/btn_toolbar_add_lib.png",
     false},
    {&SamplePageActions::clickSelect, "ClickSelect", QT_TRANSLATE_NOOP("CColourImageWindow", "Click Select Colour"),
     "sm_toolbar/btn_toolbar_pick.png", true},
    {&SamplePageActions::rubberBandSelect, "RubberBandSelect",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Rubber Band Select Colour"), "sm_toolbar/btn_toolbar_pick_drag.png",
     true},
    {&SamplePageActions::singleSelection, "SingleSelection", QT_TRANSLATE_NOOP("CColourImageWindow", "Single Selection"),
     "sm_toolbar/btn_toolbar_pick_single.png", true},
    {&SamplePageActions::multipleSelection, "MultipleSelection",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Multiple Selection"), "sm_toolbar/btn_toolbar_pick_sum.png", true},
    {&SamplePageActions::clearMultipleSelection, "ClearMultipleSelection",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Clear Multiple Selection"), "sm_toolbar/btn_toolbar_multi_done.png",
     false},
};

struct ZoomCommandRow
{
    QAction* SamplePageActions::*action;
    int step;
    const char* objectName;
    const char* text;
    // "%1" is the shortcut.
    const char* statusTip;
    const char* iconFile;
};

const ZoomCommandRow zoomCommands[] = {
    {&SamplePageActions::zoomOut, ZoomStepOut, "actionZoomOut", QT_TRANSLATE_NOOP("CColourImageWindow", "Zoom Out"),
     QT_TRANSLATE_NOOP("CColourImageWindow", "Zoom Out: [%1]"), "toolbar/btn_toolbar_zoom_out.png"},
    {&SamplePageActions::zoomActualSize, ZoomStepActualSize, "actionZoomActualSize",
     QT_TRANSLATE_NOOP("CColourImageWindow", "Zoom Actual Size"),
     QT_TRANSLATE_NOOP("CColourImageWindow", "Zoom Actual Size: [%1]"), "toolbar/btn_toolbar_zoom_actual.png"},
    {&SamplePageActions::zoomFit, ZoomStepFit, "actionZoomFit", QT_TRANSLATE_NOOP("CColourImageWindow", "Fit to Window"),
     QT_TRANSLATE_NOOP("CColourImageWindow", "Fit to Window: the largest zoom step that shows the whole image [%1]"),
     "toolbar/btn_toolbar_zoom_fit.png"},
    {&SamplePageActions::zoomIn, ZoomStepIn, "actionZoomIn", QT_TRANSLATE_NOOP("CColourImageWindow", "Zoom In"),
     QT_TRANSLATE_NOOP("CColourImageWindow", "Zoom In: [%1]"), "toolbar/btn_toolbar_zoom_in.png"},
};

QList<QKeySequence> zoomKeys(int step)
{
    switch (step) {
    case ZoomStepOut:
        return {QKeySequence(QKeySequence::ZoomOut)};
    case ZoomStepIn: {
        // Ctrl+= too: on most keyboards "+" is Shift+"=", and Ctrl+= is what
        // the key without Shift gives.
        QList<QKeySequence> keys{QKeySequence(QKeySequence::ZoomIn)};
        if (keys.first() != QKeySequence(Qt::CTRL | Qt::Key_Equal))
            keys << QKeySequence(Qt::CTRL | Qt::Key_Equal);
        return keys;
    }
    case ZoomStepFit:
        // Beside Ctrl+0, actual size.
        return {QKeySequence(Qt::CTRL | Qt::Key_9)};
    default:
        return {QKeySequence(Qt::CTRL | Qt::Key_0)};
    }
}

QString translated(const char* text)
{
    return QCoreApplication::translate("CColourImageWindow", text);
}

} // namespace

SamplePageActions createSamplePageActions(QObject* owner)
{
    SamplePageActions actions;
    for (const PageCommandRow& row : pageCommands) {
        auto* action = new QAction(QIcon(widgetResourceRoot + QLatin1String(row.iconFile)), translated(row.text), owner);
        action->setObjectName(QStringLiteral("action") + QLatin1String(row.objectName));
        action->setCheckable(row.checkable);
        actions.*row.action = action;
    }
    for (const ZoomCommandRow& row : zoomCommands) {
        auto* action = new QAction(QIcon(widgetResourceRoot + QLatin1String(row.iconFile)), translated(row.text), owner);
        action->setObjectName(QLatin1String(row.objectName));
        const QList<QKeySequence> keys = zoomKeys(row.step);
        action->setShortcuts(keys);
        action->setStatusTip(translated(row.statusTip).arg(keys.first().toString(QKeySequence::PortableText)));
        actions.*row.action = action;
    }

    // A checked method or mode chosen again still triggers its group, so
    // that it resets what it resets (the pick size, the multiple selection).
    actions.pickMethod = new QActionGroup(owner);
    actions.pickMethod->addAction(actions.clickSelect);
    actions.pickMethod->addAction(actions.rubberBandSelect);
    actions.selectionMode = new QActionGroup(owner);
    actions.selectionMode->addAction(actions.singleSelection);
    actions.selectionMode->addAction(actions.multipleSelection);
    return actions;
}
