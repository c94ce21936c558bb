/*
 * Drives the colour data page the way a user would: through its tool bar actions, the save
 * question, the file dialogs and, in the last tests, the main window around it. Each test builds
 * its own page or window on the stack, and many start from openModified, which leaves two records
 * and an unsaved deletion. Dialogs are modal and hold up the call that opens them, so their
 * answers are set up before that call, and what was asked is checked after it. The files lie in a
 * temporary directory that init replaces before each test and also sets as the data directory of
 * the shared settings.
 */
#include "DataSetFixture.h"
#include "app/CMainWindow.h"
#include "data/CChartDataTabContainer.h"
#include "data/CChartDataWindow.h"
#include "data/CDataGrid.h"
#include "data/CDataModel.h"
#include "data/charts/CChart3dPlot.h"
#include "data/charts/CChartPoints.h"
#include "data/charts/CChartTernary.h"
#include "colour/ColourConversions.h"
#include "sample/CColourImageWindow.h"
#include "settings/CAppSettings.h"
#include "support/FifoWatchdog.h"
#include "support/FocusChain.h"
#include "support/HelpPages.h"
#include "support/ModalAnswer.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>


namespace {

// Bark comes first because openModified deletes row 0; tests that save then expect just Daffodil
// and Leaf after the header line. The values have four decimals, as the page writes them, so a
// saved file can be compared with these lines byte for byte.
const QByteArray threeRecords = "#Garden\n0.1000, 0.2000, 0.3000, Bark\n0.9000, 0.8000, 0.1000, Daffodil\n"
                                "0.2000, 0.6000, 0.2000, Leaf\n";

// Takes the enum type for tests that name the button outright. The tests with data rows carry the
// button as an int and call ModalAnswer::pressButton directly.
ModalAnswer::Answer press(QMessageBox::StandardButton button)
{
    return ModalAnswer::pressButton(button);
}

// The one wording expected from maybeSave, from New and from closing the main window, which are
// all meant to ask the same question.
QString question()
{
    return QStringLiteral("Colour Data has been modified.\nWould you like to save your changes?");
}

// Renders an icon to pixels, because QIcon has no comparison of its own. Both sides of a
// comparison have to go through here, so that they are drawn at the same size.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(44, 32)).toImage();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot of the same name, and init and cleanup run around each row, so
// every row starts with an empty directory.
class TestDataPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toolBarAndTab();
    void titlePrefixFollowsTheSet();
    void saveIconShowsModified();
    void maybeSaveUnmodifiedAsksNothing();
    void maybeSaveQuestion();
    void maybeSaveYesSaves();
    void maybeSaveNoAndCancel_data();
    void maybeSaveNoAndCancel();
    void maybeSaveFailingSaveSaysNo();
    void saveOverAFileChangedOnDiskAsks_data();
    void saveOverAFileChangedOnDiskAsks();
    void newAsksFirst();
    void openAnsweredNoThenCancelledKeepsTheSet();
    void openDialog();
    void openReadsTheFile();
    void openMissingFileSaysNothing();
    void openBadLineNamesItAndKeepsTheSet();
    void openRefusesWhatIsNotAFile();
    void saveAs_data();
    void saveAs();
    void saveAsCompletedNameThatExistsAsks_data();
    void saveAsCompletedNameThatExistsAsks();
    void saveOfUntitledAsksForAName();
    void failedSaveKeepsModified();
    void closingTheProgramAsks();
    void dataTabShownLateHoldsWhatCameBefore();
    void dataTabShownLateLooksAsIfBuiltAtStart();
    void tabGoesFromTheGridToTheToolBarToTheWindowTabs();

private:
    // Needs the directory made by init. Qt Test calls a _data slot before init has run for its
    // test, so rows hold bare names or file contents, and the test itself turns a name into a
    // path.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // A page holding the three records of a file, then one deleted: modified.
    void openModified(CChartDataWindow& page);

    // Owns the directory of the current test. Replacing the object deletes the old directory with
    // everything in it.
    QScopedPointer<QTemporaryDir> m_dir;
    // The settings of the pages and dialogs built without a main window.
    CAppSettings settings;
};

void TestDataPage::initTestCase()
{
    // Resources linked in from a static library are not registered by themselves. Without this
    // call the icons, and the images they are compared with, could not be loaded.
    Q_INIT_RESOURCE(resources);
}

void TestDataPage::init()
{
    m_dir.reset(new QTemporaryDir);
    settings.set(CAppSettings::DataDirectory, m_dir->path());
    // Empties the stored settings as well, so that no test starts from what an earlier one stored.
    // closingTheProgramAsks relies on this: it takes an empty store as proof that a cancelled
    // close wrote nothing.
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).clear();
}

void TestDataPage::cleanup()
{
    // Runs when the local objects of the test are gone. A page or dialog still alive here would
    // reach into the next test, where it could take an answer meant for another dialog.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestDataPage::openModified(CChartDataWindow& page)
{
    QVERIFY(writeTextFile(path(QStringLiteral("garden.txt")), threeRecords));
    QVERIFY(page.loadDataFile(path(QStringLiteral("garden.txt"))));
    // Clears the flag first, so that the check at the end shows that the deletion itself marks the
    // set as modified.
    page.model()->setModified(false);
    page.model()->deleteRecord(page.model()->index(0, CDataModel::DeleteColumn));
    QVERIFY(page.model()->isModified());
}

void TestDataPage::toolBarAndTab()
{
    CChartDataWindow page(settings, HelpRoute());
    const struct
    {
        const char* name;
        const char* text;
    } buttons[] = {{"NewDataFile", "New data file"},
                   {"OpenDataFile", "Open data file"},
                   {"SaveDataFile", "Save data file"},
                   {"SaveDataFileAs", "Save data file As"}};
    // Starts below zero, so a first button at x = 0 still passes the check for being further
    // right.
    int left = -1;
    page.show();
    // Sizes and positions are settled by the layout once the page is shown, so the buttons are
    // measured after this.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (const auto& row : buttons) {
        auto* button = page.findChild<QToolButton*>(QStringLiteral("button") + QLatin1String(row.name));
        QVERIFY2(button, row.name);
        QCOMPARE(button->toolTip(), QLatin1String(row.text));
        QCOMPARE(button->size(), QSize(46, 34));
        // An icon whose image could not be loaded has no sizes to offer, so this catches a wrong
        // or missing resource name.
        QVERIFY(!button->icon().availableSizes().isEmpty());
        // In this order, left to right.
        QVERIFY(button->mapTo(&page, QPoint()).x() > left);
        left = button->mapTo(&page, QPoint()).x();
    }
    // The grid, the 3D plot and the ternary chart, each shown by its icon.
    QTabWidget* tabs = page.tabContainer()->tabs();
    QCOMPARE(tabs->count(), 3);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        QCOMPARE(tabs->tabText(tab), QString());
        QVERIFY(!tabs->tabIcon(tab).availableSizes().isEmpty());
    }
    QCOMPARE(tabs->tabToolTip(0), QStringLiteral("View and edit colour data"));
    QCOMPARE(tabs->tabToolTip(1), QStringLiteral("See the colour data in CIE L*a*b* (3D plot)"));
    QCOMPARE(tabs->tabToolTip(2), QStringLiteral("See the colour data's r : g : b proportions (ternary chart)"));
    QCOMPARE(tabs->iconSize(), QSize(46, 34));
    page.close();
}

void TestDataPage::titlePrefixFollowsTheSet()
{
    CChartDataWindow page(settings, HelpRoute());
    // Counts the announcements. New and the change to modified should give one each, which makes
    // the 2 checked below.
    QSignalSpy titleChanged(&page, &CChartDataWindow::titlePrefixChanged);
    // None: after start-up.
    QCOMPARE(page.titlePrefix(), QString());
    page.actions().newFile->trigger();
    QCOMPARE(page.titlePrefix(), QStringLiteral("Untitled - "));
    page.model()->setModified(true);
    QCOMPARE(page.titlePrefix(), QStringLiteral("Untitled* - "));
    QCOMPARE(titleChanged.count(), 2);

    QVERIFY(writeTextFile(path(QStringLiteral("garden.txt")), threeRecords));
    page.model()->setModified(false);
    QVERIFY(page.loadDataFile(path(QStringLiteral("garden.txt"))));
    page.model()->setModified(false);
    // The title shows the folder with links resolved and in the platform's notation. The temporary
    // directory may itself be reached through a link, so its plain path could differ from the
    // title.
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_dir->path()).canonicalFilePath());
    QCOMPARE(page.titlePrefix(), QStringLiteral("garden.txt - ") + folder + QStringLiteral(" - "));
    page.model()->deleteRecord(page.model()->index(0, 0));
    QCOMPARE(page.titlePrefix(), QStringLiteral("garden.txt* - ") + folder + QStringLiteral(" - "));
    // A file that went away keeps its name and folder in the title, and a
    // folder that went away leaves the name alone.
    QVERIFY(QFile::remove(path(QStringLiteral("garden.txt"))));
    QCOMPARE(page.titlePrefix(), QStringLiteral("garden.txt* - ") + folder + QStringLiteral(" - "));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("gone")));
    QVERIFY(writeTextFile(path(QStringLiteral("gone/garden.txt")), threeRecords));
    // The set is still modified from the deletion above, and no answer is waiting. loadDataFile is
    // expected to replace it without asking; the save question belongs to the open action.
    QVERIFY(page.loadDataFile(path(QStringLiteral("gone/garden.txt"))));
    page.model()->setModified(true);
    QVERIFY(QDir(path(QStringLiteral("gone"))).removeRecursively());
    QCOMPARE(page.titlePrefix(), QStringLiteral("garden.txt* - "));
}

void TestDataPage::saveIconShowsModified()
{
    CChartDataWindow page(settings, HelpRoute());
    QAction* save = page.findChild<QAction*>(QStringLiteral("actionSaveDataFile"));
    QVERIFY(save);
    const QImage normal = iconImage(QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_save_data.png")));
    const QImage modified =
        iconImage(QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_save_data_mod.png")));
    // Two images that failed to load would be equal, and the comparisons below would then pass
    // whatever icon was set.
    QVERIFY(normal != modified);
    QCOMPARE(iconImage(save->icon()), normal);
    page.model()->setModified(true);
    QCOMPARE(iconImage(save->icon()), modified);
    page.model()->setModified(false);
    QCOMPARE(iconImage(save->icon()), normal);
}

void TestDataPage::maybeSaveUnmodifiedAsksNothing()
{
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    // The grid now holds two records and the file three, yet no question is expected: the flag
    // decides, not a comparison with the file.
    page.model()->setModified(false);
    DialogSequence none({});
    QVERIFY(page.maybeSave());
    QVERIFY(none.allAnswered());
}

void TestDataPage::maybeSaveQuestion()
{
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    // The box is gone by the time maybeSave returns, so its details are copied out while it is
    // open. The two button pointers are afterwards compared only as addresses and must not be used
    // to reach the buttons.
    QMessageBox::StandardButtons buttons;
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* yes = nullptr;
    ModalAnswer answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box) {
            buttons = box->standardButtons();
            defaultButton = box->defaultButton();
            yes = box->button(QMessageBox::Yes);
        }
        // The function has to end the dialog itself, or maybeSave would not return. Cancel also
        // lets the test see the false that tells a caller to stop.
        ModalAnswer::pressButton(QMessageBox::Cancel)(modal);
    });
    QVERIFY(!page.maybeSave());
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.text(), question());
    QCOMPARE(answer.icon(), int(QMessageBox::Question));
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QVERIFY(defaultButton && defaultButton == yes);
}

void TestDataPage::maybeSaveYesSaves()
{
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    ModalAnswer answer(press(QMessageBox::Yes));
    // True means that the caller may go on. After Yes that takes a save that worked;
    // maybeSaveFailingSaveSaysNo covers the other case.
    QVERIFY(page.maybeSave());
    QVERIFY(answer.answered());
    QVERIFY(!page.model()->isModified());
    // Written where it came from, without asking to overwrite, comments kept.
    QCOMPARE(readTextFile(path(QStringLiteral("garden.txt"))),
             QByteArray("#Garden\n0.9000, 0.8000, 0.1000, Daffodil\n0.2000, 0.6000, 0.2000, Leaf\n"));
}

void TestDataPage::saveOverAFileChangedOnDiskAsks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("records");
    // Has to be the same bytes as the test writes behind the page's back, since two of the rows
    // expect the file to be left exactly like that.
    const QByteArray appended = threeRecords + "0.5000, 0.5000, 0.5000, Stone\n";
    // A line appended from outside, a row deleted in the grid, Save: the
    // appended line was gone.
    QTest::addRow("reload: the file as it is now") << QStringLiteral("reloadButton") << false << appended << 4;
    QTest::addRow("overwrite: the grid's set") << QStringLiteral("overwriteButton") << true
                                               << QByteArray("#Garden\n0.9000, 0.8000, 0.1000, Daffodil\n"
                                                             "0.2000, 0.6000, 0.2000, Leaf\n")
                                               << 2;
    // Reload and overwrite are found by their object names, while Cancel is a standard button; a
    // row without a name makes the test press Cancel. The grid keeps its two records and the file
    // its four.
    QTest::addRow("cancel: nothing") << QString() << false << appended << 2;
}

void TestDataPage::saveOverAFileChangedOnDiskAsks()
{
    QFETCH(QString, button);
    QFETCH(bool, saved);
    QFETCH(QByteArray, file);
    QFETCH(int, records);
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    // Written after the page has loaded the file, so that what is on disk no longer matches what
    // was opened. Saving without a question would lose the Stone line.
    QVERIFY(writeTextFile(path(QStringLiteral("garden.txt")), threeRecords + "0.5000, 0.5000, 0.5000, Stone\n"));
    ModalAnswer answer([button](QWidget* box) {
        if (button.isEmpty())
            ModalAnswer::pressButton(QMessageBox::Cancel)(box);
        else
            box->findChild<QPushButton*>(button)->click();
    });
    // The result tells whether the grid's set reached the file, so of the three answers only
    // overwriting gives true.
    QCOMPARE(page.saveDataFile(), saved);
    QVERIFY(answer.answered());
    QVERIFY2(answer.text().contains(QStringLiteral("has been changed by another program since it was opened")),
             qPrintable(answer.text()));
    QCOMPARE(readTextFile(path(QStringLiteral("garden.txt"))), file);
    QCOMPARE(page.model()->rowCount(), records);
}

void TestDataPage::maybeSaveNoAndCancel_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("result");
    // No and Cancel both leave the file and the set alone. They differ just in the result, which
    // tells the caller whether to go on with what it was about to do.
    QTest::addRow("No: go on without saving") << int(QMessageBox::No) << true;
    QTest::addRow("Cancel: stop") << int(QMessageBox::Cancel) << false;
}

void TestDataPage::maybeSaveNoAndCancel()
{
    QFETCH(int, button);
    QFETCH(bool, result);
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    ModalAnswer answer(ModalAnswer::pressButton(button));
    QCOMPARE(page.maybeSave(), result);
    QVERIFY(answer.answered());
    // Nothing written, and the set is as it was.
    QCOMPARE(readTextFile(path(QStringLiteral("garden.txt"))), threeRecords);
    QVERIFY(page.model()->isModified());
    QCOMPARE(page.dataSet().count(), 2);
}

void TestDataPage::maybeSaveFailingSaveSaysNo()
{
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    // A folder where the file should be: it cannot be replaced.
    QVERIFY(QFile::remove(path(QStringLiteral("garden.txt"))));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("garden.txt")));
    // The first answer is for the save question and the second for the error message. With a
    // folder in the file's place the error is expected straight after Yes, with no question about
    // a changed file in between.
    DialogSequence answers({press(QMessageBox::Yes), press(QMessageBox::Ok)});
    // Yes was pressed, but nothing was saved. Were the result true, the caller would go on and the
    // changes would be lost.
    QVERIFY(!page.maybeSave());
    QVERIFY(answers.allAnswered());
    QVERIFY(answers.texts().at(1).startsWith(QStringLiteral("Error, writing to file:")));
    QVERIFY(page.model()->isModified());
}

void TestDataPage::newAsksFirst()
{
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    {
        // Cancel has to leave the two records and their modified flag as they were, so that the
        // second New below starts from the same state and asks again.
        ModalAnswer answer(press(QMessageBox::Cancel));
        page.actions().newFile->trigger();
        QVERIFY(answer.answered());
        QCOMPARE(answer.text(), question());
        QCOMPARE(page.dataSet().count(), 2);
        QVERIFY(page.model()->isModified());
    }
    ModalAnswer answer(press(QMessageBox::No));
    page.actions().newFile->trigger();
    QVERIFY(answer.answered());
    QCOMPARE(page.model()->rowCount(), 0);
    // A new set is untitled and has no file name, so a later Save cannot land in garden.txt but
    // has to ask for a name.
    QVERIFY(page.dataSet().untitled());
    QVERIFY(page.dataSet().fileName().isEmpty());
    QVERIFY(!page.model()->isModified());
    QCOMPARE(readTextFile(path(QStringLiteral("garden.txt"))), threeRecords);
}

void TestDataPage::openAnsweredNoThenCancelledKeepsTheSet()
{
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    {
        // No allows the page to go on to the file dialog, but the old set may be dropped only once
        // another file has really been read. Clearing it right after No would lose the records
        // when the dialog is dismissed.
        DialogSequence answers({press(QMessageBox::No), ModalAnswer::dismiss()});
        page.actions().open->trigger();
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.titles().at(1), QStringLiteral("Open File"));
    }
    // The records and their unsaved state are kept: closing still asks.
    QCOMPARE(page.dataSet().count(), 2);
    QCOMPARE(page.dataSet().fileName(), path(QStringLiteral("garden.txt")));
    QVERIFY(page.model()->isModified());
    ModalAnswer again(press(QMessageBox::Cancel));
    QVERIFY(!page.maybeSave());
    QVERIFY(again.answered());
}

void TestDataPage::openDialog()
{
    CChartDataWindow page(settings, HelpRoute());
    QStringList filters;
    QString directory;
    // Filters and directory are read while the dialog is open. The page is unmodified, so no save
    // question comes first and the dialog caught here is the file dialog.
    ModalAnswer answer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            filters = dialog->nameFilters();
            directory = dialog->directory().absolutePath();
        }
        ModalAnswer::dismiss()(modal);
    });
    QVERIFY(!page.openDataFile());
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Open File"));
    // "*": "*.*" would hide names without a dot on Linux.
    // Palette files open as a new data set.
    QCOMPARE(filters, (QStringList{QStringLiteral("Data File(*.txt *.csv)"),
                                   QStringLiteral("All palette files (*.gpl *.ase *.aco)"),
                                   QStringLiteral("GIMP palette (*.gpl)"), QStringLiteral("Adobe Swatch Exchange (*.ase)"),
                                   QStringLiteral("Photoshop colour swatches (*.aco)"), QStringLiteral("All files (*)")}));
    QCOMPARE(directory, QDir(m_dir->path()).absolutePath());
}

void TestDataPage::openReadsTheFile()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("elsewhere")));
    // The name has no suffix, so this also covers the kind of file that the filter for all names
    // is there to show.
    const QString file = path(QStringLiteral("elsewhere/garden"));
    QVERIFY(writeTextFile(file, threeRecords));
    CChartDataWindow page(settings, HelpRoute());
    page.actions().newFile->trigger();
    // A record that must disappear: three rows after the load show that the file replaced the set,
    // where appending would give four.
    page.model()->addColour(QStringLiteral("Old"), RgbColour{0, 0, 0});
    // With the flag clear, the file dialog is the only one to come up, and a single answer is
    // enough.
    page.model()->setModified(false);
    ModalAnswer answer(chooseFile(file));
    page.actions().open->trigger();
    QVERIFY(answer.answered());
    QCOMPARE(page.model()->rowCount(), 3);
    // In file order.
    QCOMPARE(page.model()->index(0, CDataModel::NameColumn).data().toString(), QStringLiteral("Bark"));
    QCOMPARE(page.dataSet().header(), QStringLiteral("#Garden"));
    QCOMPARE(page.dataSet().fileName(), file);
    QVERIFY(!page.dataSet().untitled());
    QVERIFY(!page.model()->isModified());
    // The data directory follows the opened file into its folder, and is stored with links
    // resolved, hence the canonical path on the other side.
    QCOMPARE(settings.text(CAppSettings::DataDirectory),
             QFileInfo(path(QStringLiteral("elsewhere"))).canonicalFilePath());
}

void TestDataPage::openMissingFileSaysNothing()
{
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    // The question and the file dialog; no message after them.
    DialogSequence answers({press(QMessageBox::No), chooseFile(path(QStringLiteral("missing.txt")))});
    page.actions().open->trigger();
    QVERIFY(answers.allAnswered());
    // Answering No did not discard anything by itself: with no file read, the deletion is still
    // there and still unsaved.
    QCOMPARE(page.dataSet().count(), 2);
    QVERIFY(page.model()->isModified());
}

void TestDataPage::openBadLineNamesItAndKeepsTheSet()
{
    const QString bad = path(QStringLiteral("bad.txt"));
    QVERIFY(writeTextFile(bad, "#Bad on line 5\n\n0.1, 0.2, 0.3, One\n0.4,0.5,0.6,Two\n0.1, 0.2, 0.3\n"
                               "0.1, 0.2, 0.3, Never read\n"));
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    DialogSequence answers({press(QMessageBox::No), chooseFile(bad), press(QMessageBox::Ok)});
    page.actions().open->trigger();
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.titles().at(2), QStringLiteral("Tintwise"));
    QCOMPARE(answers.texts().at(2), QStringLiteral("Unable to load data table:\n") + bad +
                                        QStringLiteral("\n\nError in line 5: there is no name after the blue "
                                                       "value (a colour line is \"red, green, blue, name\")."));
    // The set that was there stays, with its unsaved changes.
    QCOMPARE(page.dataSet().count(), 2);
    QCOMPARE(page.dataSet().fileName(), path(QStringLiteral("garden.txt")));
    QCOMPARE(page.dataSet().header(), QStringLiteral("#Garden"));
    QVERIFY(page.model()->isModified());
}

void TestDataPage::openRefusesWhatIsNotAFile()
{
    CChartDataWindow page(settings, HelpRoute());
    // A folder, and a pipe that would block a reader.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.txt")));
    const QString pipe = path(QStringLiteral("pipe.txt"));
    // Opening a pipe for reading normally waits until something writes to it, so a load that
    // treated this name as an ordinary file would hang.
    FifoWatchdog fifo(pipe);
    QVERIFY(fifo.made());
    for (const QString& name : {path(QStringLiteral("folder.txt")), pipe}) {
        ModalAnswer answer(press(QMessageBox::Ok));
        QVERIFY(!page.loadDataFile(name));
        QVERIFY(answer.answered());
        QCOMPARE(answer.text(), QStringLiteral("Error while attempting to open data table:\n") + name);
        QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    }
    QVERIFY(!fifo.fired());
    // The page started without a set, and neither refusal may leave the name of the refused file
    // in the title.
    QCOMPARE(page.titlePrefix(), QString());
}

void TestDataPage::saveAs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addRow("no suffix: .txt added") << "mycolours" << "mycolours.txt";
    QTest::addRow("csv kept") << "mycolours.csv" << "mycolours.csv";
    // Any suffix counts, not just the known ones; .txt is added only to a name that has none.
    QTest::addRow("another suffix kept") << "my.colours" << "my.colours";
}

void TestDataPage::saveAs()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // An empty folder of its own, so that the listing below can show that the save left exactly
    // one file: nothing under the name as typed and no temporary file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("out")));
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    ModalAnswer answer(chooseFile(path(QStringLiteral("out/")) + typed));
    page.actions().saveAs->trigger();
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Save File As"));
    const QString file = path(QStringLiteral("out/")) + written;
    QCOMPARE(readTextFile(file),
             QByteArray("#Garden\n0.9000, 0.8000, 0.1000, Daffodil\n0.2000, 0.6000, 0.2000, Leaf\n"));
    QCOMPARE(QDir(path(QStringLiteral("out"))).entryList(QDir::Files), QStringList{written});
    // The set now belongs to the new file, so the next plain Save goes there and not to
    // garden.txt.
    QCOMPARE(page.dataSet().fileName(), file);
    QVERIFY(!page.model()->isModified());
    QCOMPARE(settings.text(CAppSettings::DataDirectory), QFileInfo(path(QStringLiteral("out"))).canonicalFilePath());
    // The original file is untouched.
    QCOMPARE(readTextFile(path(QStringLiteral("garden.txt"))), threeRecords);
}

void TestDataPage::saveAsCompletedNameThatExistsAsks_data()
{
    QTest::addColumn<int>("button");
    QTest::addRow("No keeps the other file") << int(QMessageBox::No);
    QTest::addRow("Yes replaces it") << int(QMessageBox::Yes);
}

void TestDataPage::saveAsCompletedNameThatExistsAsks()
{
    QFETCH(int, button);
    const QString other = path(QStringLiteral("mycolours.txt"));
    QVERIFY(writeTextFile(other, "0.0000, 0.0000, 0.0000, Someone else's\n"));
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    // The typed name, without a suffix, does not exist, so the file dialog has no reason to ask
    // about overwriting. The page has to ask itself after completing the name to mycolours.txt,
    // which does exist.
    DialogSequence answers({chooseFile(path(QStringLiteral("mycolours"))), ModalAnswer::pressButton(button)});
    page.actions().saveAs->trigger();
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.texts().at(1),
             QStringLiteral("The file:\n") + other + QStringLiteral("\nalready exists.\nWould you like to overwrite it?"));
    if (button == QMessageBox::No) {
        QCOMPARE(readTextFile(other), QByteArray("0.0000, 0.0000, 0.0000, Someone else's\n"));
        // After No the set still belongs to its old file and is still modified, as if Save As had
        // not been chosen.
        QCOMPARE(page.dataSet().fileName(), path(QStringLiteral("garden.txt")));
        QVERIFY(page.model()->isModified());
    } else {
        QVERIFY(readTextFile(other).contains("Daffodil"));
        QCOMPARE(page.dataSet().fileName(), other);
        QVERIFY(!page.model()->isModified());
    }
}

void TestDataPage::saveOfUntitledAsksForAName()
{
    CChartDataWindow page(settings, HelpRoute());
    page.actions().newFile->trigger();
    // The comma in the name is deliberate. Commas separate the fields of a colour line, so the
    // name is written with a semicolon and the file reads "Red; warm".
    page.model()->addColour(QStringLiteral("Red, warm"), RgbColour{1, 0, 0});
    page.model()->setModified(true);
    ModalAnswer answer(chooseFile(path(QStringLiteral("new"))));
    // An untitled set has no file to go to, so plain Save takes the way of Save As, including the
    // .txt added to the typed name.
    page.actions().save->trigger();
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Save File As"));
    QCOMPARE(readTextFile(path(QStringLiteral("new.txt"))), QByteArray("1.0000, 0.0000, 0.0000, Red; warm\n"));
    QVERIFY(!page.dataSet().untitled());
    QVERIFY(!page.model()->isModified());
    QVERIFY(page.titlePrefix().startsWith(QStringLiteral("new.txt - ")));
}

void TestDataPage::failedSaveKeepsModified()
{
    CChartDataWindow page(settings, HelpRoute());
    openModified(page);
    // A folder where the file should be: it cannot be replaced.
    QVERIFY(QFile::remove(path(QStringLiteral("garden.txt"))));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("garden.txt")));
    ModalAnswer answer(press(QMessageBox::Ok));
    page.actions().save->trigger();
    QVERIFY(answer.answered());
    QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    // The flag must outlive a failed save, since it is what makes the page ask again before the
    // records are dropped.
    QVERIFY(page.model()->isModified());
    QCOMPARE(page.dataSet().fileName(), path(QStringLiteral("garden.txt")));
}

void TestDataPage::closingTheProgramAsks()
{
    // Hides the member of the same name. It is declared before the window, so it is destroyed
    // after it.
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CChartDataWindow* page = window.dataPage();
    page->actions().newFile->trigger();
    page->model()->addColour(QStringLiteral("Red"), RgbColour{1, 0, 0});
    page->model()->setModified(true);
    // The window title carries the page's prefix while the data page is the current tab, so the
    // tab is chosen before the title is read.
    window.tabs()->setCurrentWidget(page);
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled* - Tintwise v1.0.0"));

    ModalAnswer cancel(press(QMessageBox::Cancel));
    // close returns false when the window refuses the close event, which is how Cancel keeps the
    // program running.
    QVERIFY(!window.close());
    QVERIFY(cancel.answered());
    QCOMPARE(cancel.text(), question());
    QVERIFY(window.isVisible());
    // Nothing was written to the store.
    QVERIFY(QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).allKeys().isEmpty());

    ModalAnswer no(press(QMessageBox::No));
    // The flag survived the cancelled close, so the question comes a second time. This time the
    // close goes through and the settings are written; the store was empty just before, so any key
    // in it comes from here.
    QVERIFY(window.close());
    QVERIFY(no.answered());
    QVERIFY(!QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).allKeys().isEmpty());
}

void TestDataPage::dataTabShownLateHoldsWhatCameBefore()
{
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CChartDataWindow* page = window.dataPage();
    // The window opens on the Sample page: the grid waits for its tab.
    QVERIFY(!page->findChild<QTableView*>(QStringLiteral("dataGridView")));

    // Colours and a pick reach the page before its grid and charts exist.
    page->actions().newFile->trigger();
    page->model()->addColour(QStringLiteral("Brick"), RgbColour{0.62, 0.27, 0.21});
    page->model()->addColour(QStringLiteral("Sky"), RgbColour{0.53, 0.68, 0.82});
    page->model()->setModified(true);
    // One step back and one forward leaves both colours in place, but puts real history on the
    // undo stack before there is a grid to show it.
    page->model()->undoStack()->undo();
    page->model()->undoStack()->redo();
    const RgbColour pick{0.2, 0.4, 0.6};
    window.samplePage()->showColour(pick.r, pick.g, pick.b, CColourImageWindow::ColourShown::Colour);
    // The star on the tab has to appear although the page has not been shown yet, as it depends on
    // the model and not on the grid.
    QCOMPARE(window.tabs()->tabText(1), QStringLiteral("Data *"));

    window.tabs()->setCurrentWidget(page);
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled* - Tintwise v1.0.0"));
    // Looked up as a child first, because tabContainer() builds the container when there is none.
    // Calling it here would hide a page that failed to build on being shown.
    CChartDataTabContainer* container = page->findChild<CChartDataTabContainer*>();
    QVERIFY(container);
    QCOMPARE(page->tabContainer(), container);
    QVERIFY(container->isVisible());
    QTableView* view = container->grid()->view();
    QVERIFY(view->isVisible());
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(view->model()->index(1, CDataModel::NameColumn).data().toString(), QStringLiteral("Sky"));
    QCOMPARE(container->chartPoints()->points().size(), 2);
    QCOMPARE(container->chartPoints()->points().at(1).name, QStringLiteral("Sky"));
    // The casts give both charts one pointer type, which the list needs. Both must have received
    // the pick that was made before they existed.
    for (CColourChartView* chart :
         {static_cast<CColourChartView*>(container->plot()), static_cast<CColourChartView*>(container->ternary())}) {
        QVERIFY(chart->scene().hasPick);
        QCOMPARE(chart->scene().pickRgb.b, pick.b);
    }
    QCOMPARE(container->plot()->scene().pickLab.L, rgbToLab(pick).L);
    // The swatches can sort by distance to that pick; Undo goes on from the
    // steps taken before the grid was built.
    auto* byDistance = view->horizontalHeader()->findChild<QAction*>(QStringLiteral("sortByDistanceAction"));
    QVERIFY(byDistance && byDistance->isEnabled());
    auto* undo = container->grid()->findChild<QAction*>(QStringLiteral("undoAction"));
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    // Undo takes back the adding of Sky, the last step before the grid was built: two rows become
    // one, and the chart points follow the same model.
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(container->chartPoints()->points().size(), 1);

    // A pick taken away while the page is built is taken from the charts.
    window.samplePage()->reset(CColourImageWindow::Reset::Full);
    QVERIFY(!container->plot()->scene().hasPick);
    // No answer is waiting any more, so the set is marked as saved before the window goes away.
    page->model()->setModified(false);
}

void TestDataPage::dataTabShownLateLooksAsIfBuiltAtStart()
{
    // Two pages of one size: the first builds its grid and charts before it
    // is shown, the second as it is shown.
    CChartDataWindow early(settings, HelpRoute());
    // Called for its effect alone: it builds the grid and charts now, while the page is still
    // hidden.
    early.tabContainer();
    CChartDataWindow late(settings, HelpRoute());
    QList<QStringList> orders;
    QList<QRect> grids;
    QList<QList<int>> columns;
    for (CChartDataWindow* page : {&early, &late}) {
        page->resize(1100, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QTableView* view = page->findChild<QTableView*>(QStringLiteral("dataGridView"));
        QVERIFY(view && view->isVisible());
        QCOMPARE(page->tabContainer()->tabs()->currentWidget(), page->tabContainer()->grid());
        orders << tabFocusOrder(page);
        // Measured within the page, since the two windows may lie at different places on the
        // screen.
        grids << QRect(view->mapTo(page, QPoint()), view->size());
        QList<int> widths;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            widths << view->columnWidth(column);
        columns << widths;
    }
    // Comes before the other comparisons because grid position and column widths depend on the
    // page size; they can be compared only if the sizes agree.
    QCOMPARE(late.size(), early.size());
    QCOMPARE(grids.at(1), grids.at(0));
    QCOMPARE(columns.at(1), columns.at(0));
    // Qt's default focus order follows the order in which widgets are created. A grid built late
    // would come after the tool bar buttons unless the page puts it in its place, which is what
    // this and the next two checks hold it to.
    QCOMPARE(orders.at(1), orders.at(0));
    QCOMPARE(orders.at(1).first(), QStringLiteral("dataTabs"));
    QCOMPARE(orders.at(1).last(), QStringLiteral("buttonSaveDataFileAs"));
    early.close();
    late.close();
}

void TestDataPage::tabGoesFromTheGridToTheToolBarToTheWindowTabs()
{
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Qt reports a focus widget only for the active window, so the key presses below would prove
    // nothing without this.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.tabs()->setCurrentWidget(window.dataPage());
    auto* newButton = window.findChild<QToolButton*>(QStringLiteral("buttonNewDataFile"));
    auto* saveAsButton = window.findChild<QToolButton*>(QStringLiteral("buttonSaveDataFileAs"));
    // The grid is built when its tab is first shown, so this lookup has to come after the change
    // of tab above; before it, the result would be null.
    auto* view = window.findChild<QTableView*>(QStringLiteral("dataGridView"));
    QVERIFY(newButton && saveAsButton && view);

    // The grid's tabs, the filter box and the grid, then the tool bar's
    // buttons, then the window's own tabs.
    const QStringList order = tabFocusOrder(&window);
    const QStringList expected{"dataTabs", "dataGrid", "filterBox", "dataGridView", "buttonNewDataFile",
                               "buttonOpenDataFile", "buttonSaveDataFile", "buttonSaveDataFileAs", "mainTabs"};
    QCOMPARE(order, expected);
    saveAsButton->setFocus(Qt::OtherFocusReason);
    // Real key presses check the two places where the groups meet: forward from the last tool bar
    // button to the window's tabs, and backward from the first one to the grid.
    QTest::keyClick(saveAsButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.tabs()->tabBar()));
    newButton->setFocus(Qt::OtherFocusReason);
    // Shift+Tab reaches a Qt widget as the key Backtab with Shift held, so a plain Key_Tab with
    // the modifier would not be the same event.
    QTest::keyClick(newButton, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view));
}

// The Q_OBJECT class is defined in a .cpp file, so the code that moc generates for it has to be
// included here, below the class it refers to.
TINTWISE_TEST_MAIN(TestDataPage)
#include "tst_datapage.moc"
