// The Sample and Match page's commands: built once, performed by the page,
// and their states set in one place.
#include "sample/CColourImageWindow.h"

#include "sample/CColourImageWindowView.h"
#include "sample/CMultipleSelectionStrip.h"
#include "sample/CSampleColourTransfer.h"
#include "sample/CSampleScreenPick.h"
#include "sampling/ZoomFactors.h"
#include "widgets/CColourCopyActions.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

namespace {

// One row per command that isn't a zoom step. createActions turns each row into a QAction, so a
// new command needs a row here, a member in SamplePageActions and a connection in createActions.
struct PageCommandRow
{
    // A pointer to member, so that the loop in createActions can store the action it builds in the
    // right field of m_actions.
    QAction* SamplePageActions::*action;
    // Without the "action" prefix, which createActions puts in front; the zoom rows carry their
    // whole name instead.
    const char* objectName;
    const char* text;
    const char* iconFile;
    // True for the commands that go into one of the two exclusive groups, whose checked state is
    // read back by pickMethod() and selectionMode().
    bool checkable;
};

// QT_TRANSLATE_NOOP only marks the texts for extraction; translated() looks them up when the
// actions are built. Both must name the same context, or the text would stay untranslated.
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
    // Handed to the view's zoom() when the action is triggered, and to zoomKeys() to choose the
    // shortcuts.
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

// The shortcuts of a zoom step, the main one first: createActions shows that one in the status
// tip, so the list must never be empty.
QList<QKeySequence> zoomKeys(int step)
{
    switch (step) {
    case ZoomStepOut:
        return {QKeySequence(QKeySequence::ZoomOut)};
    case ZoomStepIn: {
        // Ctrl+= too: on most keyboards "+" is Shift+"=", and Ctrl+= is what
        // the key without Shift gives.
        QList<QKeySequence> keys{QKeySequence(QKeySequence::ZoomIn)};
        // Some platforms may already give Ctrl+= as their standard zoom-in key, and it should not
        // be listed twice.
        if (keys.first() != QKeySequence(Qt::CTRL | Qt::Key_Equal))
            keys << QKeySequence(Qt::CTRL | Qt::Key_Equal);
        return keys;
    }
    case ZoomStepFit:
        // Beside Ctrl+0, actual size.
        return {QKeySequence(Qt::CTRL | Qt::Key_9)};
    // Actual size lands here, as the one step of zoomCommands without a case of its own.
    default:
        return {QKeySequence(Qt::CTRL | Qt::Key_0)};
    }
}

QString translated(const char* text)
{
    return QCoreApplication::translate("CColourImageWindow", text);
}

} // namespace

// Needs m_view to exist already, because the last connection takes it as its sender. The other
// objects used in the lambdas are only looked up when an action is triggered. Every action is a
// child of the page, which deletes it.
void CColourImageWindow::createActions()
{
    for (const PageCommandRow& row : pageCommands) {
        auto* action = new QAction(QIcon(widgetResourceRoot + QLatin1String(row.iconFile)), translated(row.text), this);
        // "MatchLibraryColour" becomes "actionMatchLibraryColour", the form from which
        // createCommandButton derives the button's name.
        action->setObjectName(QStringLiteral("action") + QLatin1String(row.objectName));
        action->setCheckable(row.checkable);
        m_actions.*row.action = action;
    }
    for (const ZoomCommandRow& row : zoomCommands) {
        auto* action = new QAction(QIcon(widgetResourceRoot + QLatin1String(row.iconFile)), translated(row.text), this);
        action->setObjectName(QLatin1String(row.objectName));
        const QList<QKeySequence> keys = zoomKeys(row.step);
        action->setShortcuts(keys);
        // For the fit step, "%1" becomes "Ctrl+9". PortableText keeps the key names the same in
        // every language.
        action->setStatusTip(translated(row.statusTip).arg(keys.first().toString(QKeySequence::PortableText)));
        const int step = row.step;
        connect(action, &QAction::triggered, this, [this, step]() { m_view->zoom(step); });
        m_actions.*row.action = action;
    }

    // A checked method or mode chosen again still resets what it resets (the
    // pick size, the multiple selection): an exclusive group triggers it.
    m_actions.pickMethod = new QActionGroup(this);
    // A QActionGroup is exclusive by default: checking one action unchecks the other, so
    // pickMethod() need only ask one of them.
    m_actions.pickMethod->addAction(m_actions.clickSelect);
    m_actions.pickMethod->addAction(m_actions.rubberBandSelect);
    // The group signals only when an action is triggered, not on setChecked(), so the setChecked()
    // in setPickMethod() does not call back into this lambda.
    connect(m_actions.pickMethod, &QActionGroup::triggered, this, [this](QAction* action) {
        setPickMethod(action == m_actions.rubberBandSelect ? PickMethod::RubberBand : PickMethod::Click);
    });
    m_actions.selectionMode = new QActionGroup(this);
    m_actions.selectionMode->addAction(m_actions.singleSelection);
    m_actions.selectionMode->addAction(m_actions.multipleSelection);
    connect(m_actions.selectionMode, &QActionGroup::triggered, this, [this](QAction* action) {
        setSelectionMode(action == m_actions.multipleSelection ? SelectionMode::Multiple : SelectionMode::Single);
    });

    connect(m_actions.maintainLibrary, &QAction::triggered, this, &CColourImageWindow::maintainLibrary);
    // The lambda supplies MatchRun::Asked, which the signal's own bool argument could not.
    connect(m_actions.matchColour, &QAction::triggered, this, [this]() { match(MatchRun::Asked); });
    connect(m_actions.addToDataSet, &QAction::triggered, this, &CColourImageWindow::addCurrentToDataSet);
    connect(m_actions.addToLibrary, &QAction::triggered, this, &CColourImageWindow::addCurrentToLibrary);
    // updateActions() comes after the clearing because it reads the strip's count to decide
    // whether this command stays enabled.
    connect(m_actions.clearMultipleSelection, &QAction::triggered, this, [this]() {
        m_multipleSelection->clearAll();
        redrawSelectionMarkers();
        updateActions();
    });
    // The view stores its new index before it signals, so updateActions() reads the index just
    // reached.
    connect(m_view, &CColourImageWindowView::zoomIndexChanged, this, &CColourImageWindow::updateActions);
}

// Derives every state afresh from the page's members, so it must run after the change it is to
// reflect. It uses m_transfer, m_multipleSelection and m_view, which must exist by the first call.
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
    // A disabled action's shortcut does not fire, so the zoom keys do nothing here while another
    // page is current. The limits are the ones the view's zoom() clamps to: at ZoomIndexMaximum
    // only zooming in is switched off.
    m_actions.zoomIn->setEnabled(isCurrentPage() && zoom < ZoomIndexMaximum);
    m_actions.zoomOut->setEnabled(isCurrentPage() && zoom > ZoomIndexMinimum);
    m_actions.zoomActualSize->setEnabled(isCurrentPage() && zoom != ZoomIndexActualSize);
    // The step that fits changes with the window's size, so it stays on.
    m_actions.zoomFit->setEnabled(isCurrentPage());
}

// Also runs when the method is the one already in use, and then still puts the pick size back to
// its first entry.
void CColourImageWindow::setPickMethod(PickMethod method)
{
    m_pickSizeCombo->setCurrentIndex(0);
    // The action carries the checked state, and its button follows it.
    (method == PickMethod::RubberBand ? m_actions.rubberBandSelect : m_actions.clickSelect)->setChecked(true);
    // The view comes last, when pickMethod() already answers with the new method. For the rubber
    // band it also drops its cursor and suppresses the pick marker.
    m_view->setPickMethod(method);
}

void CColourImageWindow::setSelectionMode(SelectionMode mode)
{
    (mode == SelectionMode::Multiple ? m_actions.multipleSelection : m_actions.singleSelection)->setChecked(true);
    m_multipleSelection->reset();
    // After the strip's reset, since the clear command's state depends on how many items are left.
    updateActions();
}

// The checked action is the page's own record of the method; with neither action checked the
// answer is Click. Valid only once createActions() has run.
PickMethod CColourImageWindow::pickMethod() const
{
    return m_actions.rubberBandSelect->isChecked() ? PickMethod::RubberBand : PickMethod::Click;
}

SelectionMode CColourImageWindow::selectionMode() const
{
    // Single is likewise the answer when neither mode is checked.
    return m_actions.multipleSelection->isChecked() ? SelectionMode::Multiple : SelectionMode::Single;
}
