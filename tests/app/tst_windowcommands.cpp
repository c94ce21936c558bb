// Every command of the window as the user meets it: the actions of the main
// tool bar and of both pages, with their texts, tool tips, shortcuts, icons
// and check marks, and which of them are enabled on each page.
#include "app/CMainWindow.h"
#include "sample/CColourImageWindow.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QTabWidget>

namespace {

const QString title = QStringLiteral("Tintwise v1.0.0");

// The state of the window a row is read in.
enum class WindowState { Start, ColourShown, DataTab };

// "E" enabled or "-" not, then "C" checked, "c" checkable but unchecked, or
// "-" not checkable.
QString flags(const QAction* action)
{
    // Two characters, enabled state first: an enabled plain action gives "E-", an enabled and
    // checked one "EC", an enabled one that can be checked but is not "Ec".
    QString text = action->isEnabled() ? QStringLiteral("E") : QStringLiteral("-");
    if (!action->isCheckable())
        return text + QLatin1Char('-');
    return text + (action->isChecked() ? QLatin1Char('C') : QLatin1Char('c'));
}

// Joins the shortcuts in the order the action holds them, so Zoom In reads "Ctrl++ Ctrl+=" and
// swapping its two keys would fail the row. An action without shortcuts gives an empty string.
// Portable text keeps the result the same on every platform and in every language.
QString shortcutTexts(const QAction* action)
{
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts())
        keys << key.toString(QKeySequence::PortableText);
    return keys.join(QLatin1Char(' '));
}

// QIcon has no comparison of its own, so both sides are drawn at one size and in one pixel format
// and compared as images. A difference in size or format alone would make QImage report unequal
// pictures.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(46, 34)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The expected values of one action. All fields have the same type and the table fills them by
// position, so a field added or moved here without the same change in every row shifts values
// silently.
struct CommandRow
{
    // The object name, by which commands() finds the action in the window.
    const char* name;
    // With its mnemonic mark, as in "Open &Image"; the tool tip is expected without it.
    const char* text;
    const char* toolTip;
    // As shortcutTexts() writes them: separated by one space, empty for none.
    const char* shortcuts;
    // Below widgetResourceRoot; empty for an icon drawn elsewhere.
    const char* iconFile;
    // flags() at start, with a colour shown, and on the Data tab.
    const char* atStart;
    const char* withColour;
    // Read with a colour shown as well, because commands() shows one before it changes the tab.
    // That is why Match Library Colour is "--" at start but "E-" here.
    const char* onDataTab;
};

// Each entry is run in all three window states. The flags show what a state changes: Zoom In goes
// from "E-" to "--" on the Data tab, while Add Colour to DataSet goes from "--" to "E-" once there
// is a colour.
const CommandRow commandRows[] = {
    {"actionRecentImages", "Recent Images", "Recent Images", "", "toolbar/btn_toolbar_recent.png", "--", "--", "--"},
    {"actionOpenImage", "Open &Image", "Open Image", "Alt+I", "toolbar/btn_toolbar_open_img.png", "E-", "E-", "E-"},
    {"actionConfigure", "&Configure", "Configure", "Alt+C", "toolbar/btn_toolbar_configure.png", "E-", "E-", "E-"},
    {"actionZoomOut", "Zoom Out", "Zoom Out", "Ctrl+-", "toolbar/btn_toolbar_zoom_out.png", "E-", "E-", "--"},
    {"actionZoomActualSize", "Zoom Actual Size", "Zoom Actual Size", "Ctrl+0", "toolbar/btn_toolbar_zoom_actual.png",
     "--", "--", "--"},
    {"actionZoomFit", "Fit to Window", "Fit to Window", "Ctrl+9", "toolbar/btn_toolbar_zoom_fit.png", "E-", "E-", "--"},
    {"actionZoomIn", "Zoom In", "Zoom In", "Ctrl++ Ctrl+=", "toolbar/btn_toolbar_zoom_in.png", "E-", "E-", "--"},
    {"actionHelpContents", "&Contents", "Contents", "F1", "toolbar/btn_toolbar_help.png", "E-", "E-", "E-"},
    {"actionAbout", "&About", "About", "", "toolbar/btn_toolbar_about.png", "E-", "E-", "E-"},
    {"actionExit", "E&xit", "Exit", "Alt+X", "toolbar/btn_toolbar_exit.png", "E-", "E-", "E-"},
    {"actionMaintainLibrary", "Maintain Colour Library", "Maintain Colour Library", "",
     "sm_toolbar/btn_toolbar_maintain.png", "E-", "E-", "E-"},
    {"actionMatchLibraryColour", "Match Library Colour", "Match Library Colour", "",
     "sm_toolbar/btn_toolbar_match.png", "--", "E-", "E-"},
    {"actionAddColourToDataSet", "Add Colour to DataSet", "Add Colour to DataSet", "",
     "sm_toolbar/btn_toolbar_add_data.png", "--", "E-", "E-"},
    {"actionAddColourToLibrary", "Add Colour to Colour Library", "Add Colour to Colour Library", "",
     "sm_toolbar/btn_toolbar_add_lib.png", "--", "E-", "E-"},
    {"actionClickSelect", "Click Select Colour", "Click Select Colour", "", "sm_toolbar/btn_toolbar_pick.png", "EC",
     "EC", "EC"},
    {"actionRubberBandSelect", "Rubber Band Select Colour", "Rubber Band Select Colour", "",
     "sm_toolbar/btn_toolbar_pick_drag.png", "Ec", "Ec", "Ec"},
    {"actionSingleSelection", "Single Selection", "Single Selection", "", "sm_toolbar/btn_toolbar_pick_single.png",
     "EC", "EC", "EC"},
    {"actionMultipleSelection", "Multiple Selection", "Multiple Selection", "", "sm_toolbar/btn_toolbar_pick_sum.png",
     "Ec", "Ec", "Ec"},
    {"actionClearMultipleSelection", "Clear Multiple Selection", "Clear Multiple Selection", "",
     "sm_toolbar/btn_toolbar_multi_done.png", "--", "--", "--"},
    {"actionNewDataFile", "New data file", "New data file", "", "sm_toolbar/btn_toolbar_new_data.png", "E-", "E-",
     "E-"},
    {"actionOpenDataFile", "Open data file", "Open data file", "", "sm_toolbar/btn_toolbar_open_data.png", "E-", "E-",
     "E-"},
    {"actionSaveDataFile", "Save data file", "Save data file", "", "sm_toolbar/btn_toolbar_save_data.png", "E-", "E-",
     "E-"},
    {"actionSaveDataFileAs", "Save data file As", "Save data file As", "", "sm_toolbar/btn_toolbar_save_as_data.png",
     "E-", "E-", "E-"},
};

} // namespace

class TestWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void everyCommandIsListed();
};

// Passes the index of the table entry and the state as plain int, which QtTest can store in a
// column without a metatype declaration.
void TestWindowCommands::commands_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("state");
    for (int i = 0; i < int(sizeof(commandRows) / sizeof(commandRows[0])); ++i) {
        const char* name = commandRows[i].name;
        QTest::addRow("%s at start", name) << i << int(WindowState::Start);
        QTest::addRow("%s with a colour", name) << i << int(WindowState::ColourShown);
        QTest::addRow("%s on the Data tab", name) << i << int(WindowState::DataTab);
    }
}

void TestWindowCommands::commands()
{
    QFETCH(int, row);
    QFETCH(int, state);
    const CommandRow& expected = commandRows[row];
    // Declared before the window, so that it is destroyed after it. Both are new for each row, so
    // no row sees the checks or colours of another.
    StartedSettings settings;
    CMainWindow window(settings, title);
    // Holds for the Data tab state too, not only for ColourShown.
    if (state != int(WindowState::Start))
        window.samplePage()->showColour(0.25, 0.5, 0.75, CColourImageWindow::ColourShown::Colour);
    if (state == int(WindowState::DataTab))
        window.tabs()->setCurrentIndex(1);

    // The search covers the whole object tree below the window, so actions owned by a page are
    // found as well. An unknown name gives null, and the check after it leaves the function before
    // the pointer is used.
    auto* action = window.findChild<QAction*>(QLatin1String(expected.name));
    QVERIFY(action);
    QCOMPARE(action->text(), QString::fromUtf8(expected.text));
    QCOMPARE(action->toolTip(), QString::fromUtf8(expected.toolTip));
    QCOMPARE(shortcutTexts(action), QString::fromLatin1(expected.shortcuts));
    // Two null images compare equal, so the image comparison alone could pass for an action
    // without an icon if the expected file did not load either.
    QVERIFY(!action->icon().isNull());
    QCOMPARE(iconImage(action->icon()), iconImage(QIcon(widgetResourceRoot + QLatin1String(expected.iconFile))));
    const char* flagsExpected = state == int(WindowState::Start)         ? expected.atStart
                                : state == int(WindowState::ColourShown) ? expected.withColour
                                                                         : expected.onDataTab;
    QCOMPARE(flags(action), QString::fromLatin1(flagsExpected));
}

// The opposite direction to commands(): that test finds table entries the window lacks, this one
// finds window actions the table lacks. A new action whose name starts with "action" fails here
// until it gets an entry or is excluded below.
void TestWindowCommands::everyCommandIsListed()
{
    // Pick from Screen, the recent menu, the copy menus and the charts' own
    // commands have tests of their own.
    const QStringList elsewhere{"pickFromScreen", "actionClearRecentList"};
    StartedSettings settings;
    CMainWindow window(settings, title);
    QStringList listed;
    for (const CommandRow& row : commandRows)
        listed << QLatin1String(row.name);
    QStringList unlisted;
    // Recursive like findChild, so the actions of both pages are included.
    for (const QAction* action : window.findChildren<QAction*>()) {
        const QString name = action->objectName();
        // Actions without an object name, such as separators usually are, fail the first condition
        // and are skipped. The prefixes exclude whole families, so a new action named "actionCopy"
        // plus anything passes unnoticed here.
        if (!name.startsWith(QLatin1String("action")) || listed.contains(name) || elsewhere.contains(name)
            || name.startsWith(QLatin1String("actionRecentFile")) || name.startsWith(QLatin1String("actionCopy"))
            || name.startsWith(QLatin1String("actionChart")) || name.startsWith(QLatin1String("actionPlot")))
            continue;
        unlisted << name;
    }
    QCOMPARE(unlisted, QStringList());
}

TINTWISE_TEST_MAIN(TestWindowCommands)
#include "tst_windowcommands.moc"
