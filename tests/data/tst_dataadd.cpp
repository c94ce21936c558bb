/*
 * Tests adding a named colour to a data set, first through CDlgDataColourAdd alone and then
 * through the page and main window that open it. Dialog tests fill in the name, press OK and read
 * back the result, the destination and the cleaned name. Page tests call addColourEntry(), which
 * doesn't return until its dialogs are closed, so the answers have to be armed before the call.
 * The tests share one settings object, while init() gives each run its own directory with a small
 * data file in it.
 */
#include "DataSetFixture.h"
#include "app/CMainWindow.h"
#include "data/CChartDataWindow.h"
#include "data/CDataModel.h"
#include "data/CDlgDataColourAdd.h"
#include "sample/CColourImageWindow.h"
#include "settings/CAppSettings.h"
#include "support/HelpPages.h"
#include "support/ModalAnswer.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"
#include "tables/CDataColourTable.h"
#include "tables/TableEntries.h"
#include "widgets/CElidedLabel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// Three components and a name a record, separated by commas. The names are already in sorted
// order, so row 0 is Bark, and the tests also compare these exact bytes with the file to see
// whether it was written.
const QByteArray twoRecords = "0.1000, 0.2000, 0.3000, Bark\n0.9000, 0.8000, 0.1000, Daffodil\n";

// Gives null when no child has that type and name. Most callers use the result directly, so
// renaming a widget in the dialog crashes these tests instead of failing them neatly.
template <class T>
T* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// Answers the add dialog: the name typed, the destination radio picked by its
// object name (none: left as preselected), then OK.
ModalAnswer::Answer addAs(const QString& name, const char* radio = nullptr)
{
    // The radio name is captured as a bare pointer, so pass a literal or something else that
    // outlives the answer.
    return [name, radio](QWidget* modal) {
        // Another dialog than the expected one is closed, so that the call waiting on it can
        // return.
        if (!qobject_cast<CDlgDataColourAdd*>(modal)) {
            ModalAnswer::dismiss()(modal);
            return;
        }
        child<QLineEdit>(modal, "nameEdit")->setText(name);
        if (radio)
            child<QRadioButton>(modal, radio)->setChecked(true);
        // Clicking the button, unlike calling accept(), runs the dialog's own checks of the name.
        child<QPushButton>(modal, "okButton")->click();
    };
}

// The add dialog over an untitled set (OK adds to it without a file) that
// holds the present colour if one is named, the name typed.
struct AddToUntitled
{
    AddToUntitled(CAppSettings& settings, const QString& typed, const QString& present = QString(),
                  const RgbColour& presentColour = RgbColour{0, 0, 0})
    {
        set.setUntitled(true);
        if (!present.isEmpty())
            set.addColour(present, presentColour);
        dialog = std::make_unique<CDlgDataColourAdd>(nullptr, settings, &set, 0.2, 0.4, 0.6);
        child<QLineEdit>(dialog.get(), "nameEdit")->setText(typed);
    }

    // Declared before the dialog, which works on a pointer to it: members are destroyed in reverse
    // order, so the dialog goes first.
    CDataColourTable set;
    std::unique_ptr<CDlgDataColourAdd> dialog;
};

ModalAnswer::Answer press(QMessageBox::StandardButton button)
{
    return ModalAnswer::pressButton(button);
}

// Keeps the order of the table, so comparing the result with a list checks the sorting as well as
// the content. Two records of one name appear twice.
QStringList names(const CDataColourTable& set)
{
    QStringList result;
    for (const ColourEntry& entry : tableEntries(set))
        result << entry.name;
    return result;
}

} // namespace

class TestDataAdd : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each test function, or
    // around each row where there is a data function.
    void initTestCase();
    void init();
    void cleanup();

    // These tests mostly build the dialog directly and click its buttons without showing it.
    void layoutAndTitle();
    void firstChoiceFollowsTheSet_data();
    void firstChoiceFollowsTheSet();
    void colourLines_data();
    void colourLines();
    void nameTrimmedCommasReplaced_data();
    void nameTrimmedCommasReplaced();
    void refusals_data();
    void refusals();
    void duplicateAskedForThePresentSet_data();
    void duplicateAskedForThePresentSet();
    void duplicateQuestionQuotesTheNameAsTyped();
    void duplicateFoundAfterFoldingBlanks();
    void helpPage();
    void cancelStoresNothing();

    // From here on the colour goes in through the page or the main window, with real files and the
    // questions that come in between.
    void addToCurrentFile();
    void addToUntitled();
    void addToNewFileAsksToSaveFirst();
    void addToExistingFileOpensItFirst();
    void addToExistingFileAsksAboutItsNames_data();
    void addToExistingFileAsksAboutItsNames();
    void addToExistingFileCancelledKeepsTheSet();
    void mainWindowShowsTheDataTab();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Null until init() has run, so path() can't be used before that, data functions included: Qt
    // Test calls those ahead of init().
    QScopedPointer<QTemporaryDir> m_dir;
    // The settings of the pages and dialogs built without a main window.
    CAppSettings settings;
};

void TestDataAdd::initTestCase()
{
    // Names the resources explicitly, which keeps the linker from dropping them when they come
    // from a static library.
    Q_INIT_RESOURCE(resources);
}

void TestDataAdd::init()
{
    // Replacing the old object deletes its directory, so files changed by one test don't reach the
    // next.
    m_dir.reset(new QTemporaryDir);
    settings.set(CAppSettings::DataDirectory, m_dir->path());
    // colourLines() changes this format in the shared settings; putting 0 back here keeps that
    // from reaching later tests.
    settings.set(CAppSettings::RgbFormat, 0);
    QVERIFY(writeTextFile(path(QStringLiteral("garden.txt")), twoRecords));
}

void TestDataAdd::cleanup()
{
    // By now the locals of the test are gone, so a top-level widget still in existence has leaked.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestDataAdd::layoutAndTitle()
{
    CDataColourTable set;
    CDlgDataColourAdd dialog(nullptr, settings, &set, 1.0, 0.5, 0.0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tintwise - Add Colour Data"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
    // Equal limits mean that the dialog can't be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    auto* swatch = child<QLabel>(&dialog, "swatch");
    QCOMPARE(swatch->size(), QSize(34, 51));
    // The green of 0.5 is 127.5 of 255 and rounds up to 128, which is 80 in hexadecimal.
    QVERIFY(swatch->styleSheet().contains(QStringLiteral("background-color:#ff8000;")));
    QVERIFY(child<QPushButton>(&dialog, "okButton")->isDefault());
    QCOMPARE(child<QPushButton>(&dialog, "helpButton")->text(), QStringLiteral("&Help"));
    // The destination doesn't follow the radios until OK. With no set, the open radio is the one
    // checked, yet this still reads CurrentFile.
    QCOMPARE(dialog.destination(), CurrentFile);
    QCOMPARE(dialog.entryName(), QString());
}

void TestDataAdd::firstChoiceFollowsTheSet_data()
{
    QTest::addColumn<int>("condition"); // 0 none, 1 untitled, 2 file
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("currentText");
    QTest::addColumn<bool>("currentEnabled");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("destination");
    QTest::addRow("no set: open preselected") << 0 << "None" << "Add to current data file" << false << "openRadio"
                                              << int(OpenExisting);
    QTest::addRow("untitled set") << 1 << "Untitled data file" << "Add to untitled file" << true << "currentRadio"
                                  << int(CurrentUntitled);
    // The label is left empty because the path isn't known yet when the rows are made; the test
    // fills it in after loading the file.
    QTest::addRow("set with a file") << 2 << "" << "Add to current data file" << true << "currentRadio"
                                     << int(CurrentFile);
}

void TestDataAdd::firstChoiceFollowsTheSet()
{
    QFETCH(int, condition);
    QFETCH(QString, label);
    QFETCH(QString, currentText);
    QFETCH(bool, currentEnabled);
    QFETCH(QString, checked);
    QFETCH(int, destination);
    CDataColourTable set;
    if (condition == 1)
        set.setUntitled(true);
    if (condition == 2) {
        qint64 line = 0;
        // The set counts as having a file once it has been loaded from one, and load() returns 0
        // when that worked.
        QCOMPARE(set.load(path(QStringLiteral("garden.txt")), &line), 0);
        label = path(QStringLiteral("garden.txt"));
    }
    CDlgDataColourAdd dialog(nullptr, settings, &set, 0.2, 0.4, 0.6);
    QCOMPARE(child<CElidedLabel>(&dialog, "dataFileLabel")->text(), label);
    auto* current = child<QRadioButton>(&dialog, "currentRadio");
    QCOMPARE(current->text(), currentText);
    QCOMPARE(current->isEnabled(), currentEnabled);
    QVERIFY(child<QRadioButton>(&dialog, checked.toLatin1().constData())->isChecked());
    QCOMPARE(child<QRadioButton>(&dialog, "openRadio")->text(), QStringLiteral("Open and add to an existing file"));
    QCOMPARE(child<QRadioButton>(&dialog, "newRadio")->text(), QStringLiteral("Add to a new file"));
    // OK refuses an empty name, so one is needed to get as far as the destination. The radio is
    // left as preselected, which makes the destination show the default choice.
    child<QLineEdit>(&dialog, "nameEdit")->setText(QStringLiteral("Sky"));
    child<QPushButton>(&dialog, "okButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(dialog.destination()), destination);
}

void TestDataAdd::colourLines_data()
{
    QTest::addColumn<int>("rgbFormat");
    QTest::addColumn<QString>("rgbLine");
    // 0.2 * 255 is 51. The same colour gives 0.20 in the decimal row.
    QTest::addRow("integer") << 0 << "R:255, G:51, B:0";
    QTest::addRow("decimal") << 1 << "R:1.00, G:0.20, B:0.00";
}

void TestDataAdd::colourLines()
{
    QFETCH(int, rgbFormat);
    QFETCH(QString, rgbLine);
    // Set before the dialog is built, so that its lines are made in this format.
    settings.set(CAppSettings::RgbFormat, rgbFormat);
    CDataColourTable set;
    CDlgDataColourAdd dialog(nullptr, settings, &set, 1.0, 0.2, 0.0);
    QCOMPARE(child<QLabel>(&dialog, "rgbLine")->text(), rgbLine);
    // L*a*b* always with two decimals.
    const QRegularExpression twoDecimals(QStringLiteral("^L:-?\\d+\\.\\d\\d, a:-?\\d+\\.\\d\\d, b:-?\\d+\\.\\d\\d$"));
    // Checks the form of the line and leaves the values open; a and b may be negative.
    QVERIFY2(twoDecimals.match(child<QLabel>(&dialog, "labLine")->text()).hasMatch(),
             qPrintable(child<QLabel>(&dialog, "labLine")->text()));
}

void TestDataAdd::nameTrimmedCommasReplaced_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    // A comma separates the fields of a record, so one inside the name has to be replaced before
    // it reaches the file.
    QTest::addRow("blanks around, comma inside") << "  Red, light  " << "Red; light";
    QTest::addRow("markup kept as typed") << "<b>Bold</b>" << "<b>Bold</b>";
    // As the file gives it back: kept as typed, a reload changed it.
    QTest::addRow("two blanks made one") << "Warm  Grey" << "Warm Grey";
    // A tab counts as a blank here, just like the doubled blank in the row above.
    QTest::addRow("a tab made a blank") << "Warm\tGrey" << "Warm Grey";
}

void TestDataAdd::nameTrimmedCommasReplaced()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    // The set is empty, so no question about a duplicate can come between OK and the result.
    AddToUntitled add(settings, typed);
    child<QPushButton>(add.dialog.get(), "okButton")->click();
    QCOMPARE(add.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(add.dialog->entryName(), name);
}

void TestDataAdd::refusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addRow("empty") << "" << "Please enter a colour name";
    // Trimming leaves nothing of this name, so it gets the same message as an empty one.
    QTest::addRow("blanks only") << "   " << "Please enter a colour name";
    QTest::addRow("a '#', which the file would cut")
        << "Red #2"
        << "A colour name cannot contain \"#\": the data file would keep only the part before it.\n"
           "Please choose another name.";
}

void TestDataAdd::refusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    AddToUntitled add(settings, typed);
    // Armed before the click, because the message box runs inside it and the click doesn't return
    // until the box is closed.
    ModalAnswer answer(press(QMessageBox::Ok));
    child<QPushButton>(add.dialog.get(), "okButton")->click();
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.text(), message);
    QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    // Rejected is also the result a dialog starts with, so this shows that OK didn't accept it.
    // The name isn't handed out either.
    QCOMPARE(add.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(add.dialog->entryName(), QString());
    // Kept, and selected to be typed over.
    QCOMPARE(child<QLineEdit>(add.dialog.get(), "nameEdit")->text(), typed);
    QCOMPARE(child<QLineEdit>(add.dialog.get(), "nameEdit")->selectedText(), typed);
}

// The rows pick the destination by radio. Where no question is expected, the answer of 0 isn't
// used.
void TestDataAdd::duplicateAskedForThePresentSet_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("current, No: stays open") << "currentRadio" << int(QMessageBox::No) << true << false;
    QTest::addRow("current, Yes: accepted") << "currentRadio" << int(QMessageBox::Yes) << true << true;
    // A new set is empty; an existing file is looked at once it is open.
    QTest::addRow("new file: not asked") << "newRadio" << 0 << false << true;
    QTest::addRow("existing file: not asked here") << "openRadio" << 0 << false << true;
}

void TestDataAdd::duplicateAskedForThePresentSet()
{
    QFETCH(QString, radio);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, accepted);
    CDataColourTable set;
    qint64 line = 0;
    QCOMPARE(set.load(path(QStringLiteral("garden.txt")), &line), 0);
    CDlgDataColourAdd dialog(nullptr, settings, &set, 0.2, 0.4, 0.6);
    // Bark is in the loaded file, so each row starts from a real duplicate and the destination
    // alone decides whether it matters.
    child<QLineEdit>(&dialog, "nameEdit")->setText(QStringLiteral("Bark"));
    child<QRadioButton>(&dialog, radio.toLatin1().constData())->setChecked(true);
    // An empty list makes any dialog a failure, so the rows without a question also prove that
    // none was shown.
    DialogSequence answers(asked ? QList<ModalAnswer::Answer>{ModalAnswer::pressButton(answer)}
                                : QList<ModalAnswer::Answer>());
    child<QPushButton>(&dialog, "okButton")->click();
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.answered(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(answers.titles().first(), QStringLiteral("Tintwise"));
        // The line breaks are markup, so the box shows rich text and the name has to be escaped
        // before it is put in.
        QCOMPARE(answers.texts().first(), QStringLiteral("The data set already contains a colour called:<br />"
                                                         "\"Bark\"<br />Are you sure that you would like to use "
                                                         "the same name?"));
    }
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    // The comparison is exact: another case is another name.
    if (!accepted) {
        // After No the same dialog goes on and takes another name, here one that differs from Bark
        // in its first letter's case.
        child<QLineEdit>(&dialog, "nameEdit")->setText(QStringLiteral("bark"));
        child<QPushButton>(&dialog, "okButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
}

void TestDataAdd::duplicateQuestionQuotesTheNameAsTyped()
{
    // The typed name equals the present one, which brings up the question with markup characters
    // in the name.
    AddToUntitled add(settings, QStringLiteral("<b>Bold</b> & co"), QStringLiteral("<b>Bold</b> & co"));
    QString shown;
    ModalAnswer answer([&shown](QWidget* modal) {
        // Reads the label inside the message box, by the object name Qt gives it, to see the text
        // as it is put on screen.
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shown = label->text();
        ModalAnswer::pressButton(QMessageBox::No)(modal);
    });
    child<QPushButton>(add.dialog.get(), "okButton")->click();
    QVERIFY(answer.answered());
    // Left unescaped, the tags would turn the name bold and vanish from the question. The
    // ampersand has to become &amp; for the same reason.
    QVERIFY2(shown.contains(QStringLiteral("\"&lt;b&gt;Bold&lt;/b&gt; &amp; co\"")), qPrintable(shown));
}

// "Warm  Grey" beside "Warm Grey" reloads as two records of one name: the
// name is compared as the file will give it back.
void TestDataAdd::duplicateFoundAfterFoldingBlanks()
{
    // The leading blank is trimmed, and the blank, tab and blank in the middle become one, which
    // gives the name already in the set.
    AddToUntitled add(settings, QStringLiteral(" Warm \t Grey"), QStringLiteral("Warm Grey"),
                      RgbColour{0.5, 0.5, 0.4});
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::No));
    child<QPushButton>(add.dialog.get(), "okButton")->click();
    QVERIFY(answer.answered());
    // The question quotes the cleaned name, not the one typed.
    QVERIFY2(answer.text().contains(QStringLiteral("\"Warm Grey\"")), qPrintable(answer.text()));
    QCOMPARE(add.dialog->result(), int(QDialog::Rejected));
}

void TestDataAdd::helpPage()
{
    CDataColourTable set;
    HelpPages spy;
    CDlgDataColourAdd dialog(nullptr, settings, &set, 0.2, 0.4, 0.6, spy.route());
    child<QPushButton>(&dialog, "helpButton")->click();
    dialog.show();
    // A key press needs an active window, unlike the button click above, which works on a hidden
    // dialog.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    // One call from the button and one from F1, both to the same page and anchor, and neither
    // closes the dialog.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("data.html#dataAddColour"));
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("data.html#dataAddColour"));
    QVERIFY(dialog.isVisible());
    dialog.close();

    // The page passes its help route on to its dialog.
    HelpPages pageHelp;
    CChartDataWindow page(settings, pageHelp.route());
    ModalAnswer answer([](QWidget* modal) {
        // If the button is missing, nothing is clicked and the count of 0 fails the test further
        // down.
        if (auto* help = child<QPushButton>(modal, "helpButton"))
            help->click();
        ModalAnswer::dismiss()(modal);
    });
    // Dismissing the dialog makes addColourEntry() return false.
    QVERIFY(!page.addColourEntry(0.2, 0.4, 0.6));
    QVERIFY(answer.answered());
    QCOMPARE(pageHelp.count(), 1);
    QCOMPARE(pageHelp.at(0).at(0).toString(), QStringLiteral("data.html#dataAddColour"));
}

void TestDataAdd::cancelStoresNothing()
{
    CChartDataWindow page(settings, HelpRoute());
    // Starts an empty untitled set, so the dialog has somewhere to add to and a stored colour
    // would show in the count.
    page.actions().newFile->trigger();
    ModalAnswer answer([](QWidget* modal) {
        child<QLineEdit>(modal, "nameEdit")->setText(QStringLiteral("Sky"));
        child<QPushButton>(modal, "cancelButton")->click();
    });
    QVERIFY(!page.addColourEntry(0.2, 0.4, 0.6));
    QVERIFY(answer.answered());
    QCOMPARE(page.dataSet().count(), 0);
    // The modified flag is checked as well: a cancelled dialog mustn't lead to a question about
    // saving later.
    QVERIFY(!page.model()->isModified());
}

void TestDataAdd::addToCurrentFile()
{
    CChartDataWindow page(settings, HelpRoute());
    QVERIFY(page.loadDataFile(path(QStringLiteral("garden.txt"))));
    // Lower case on purpose: a plain comparison of characters would sort it after Bark and
    // Daffodil.
    ModalAnswer answer(addAs(QStringLiteral("apple")));
    QVERIFY(page.addColourEntry(0.5, 0.9, 0.2));
    QVERIFY(answer.answered());
    // Sorted by name, ignoring case; the file is written only by Save.
    QCOMPARE(names(page.dataSet()), (QStringList{"apple", "Bark", "Daffodil"}));
    // Entry 0 is the new colour, so its green of 0.9 shows that the components went in along with
    // the name.
    QCOMPARE(page.dataSet().entry(0).colour.g, 0.9);
    QCOMPARE(page.dataSet().fileName(), path(QStringLiteral("garden.txt")));
    QVERIFY(page.model()->isModified());
    QCOMPARE(readTextFile(path(QStringLiteral("garden.txt"))), twoRecords);
}

void TestDataAdd::addToUntitled()
{
    CChartDataWindow page(settings, HelpRoute());
    page.actions().newFile->trigger();
    ModalAnswer answer(addAs(QStringLiteral("Sky")));
    QVERIFY(page.addColourEntry(0.2, 0.4, 0.6));
    QVERIFY(answer.answered());
    QCOMPARE(names(page.dataSet()), QStringList{"Sky"});
    QVERIFY(page.dataSet().untitled());
    // The star marks unsaved changes. The prefix brings its own separator and is put in front of
    // the program's title.
    QCOMPARE(page.titlePrefix(), QStringLiteral("Untitled* - "));
}

void TestDataAdd::addToNewFileAsksToSaveFirst()
{
    CChartDataWindow page(settings, HelpRoute());
    QVERIFY(page.loadDataFile(path(QStringLiteral("garden.txt"))));
    // Removes Bark, which leaves Daffodil in the set and a change to ask about.
    page.model()->deleteRecord(page.model()->index(0, 0));
    // The name the old set holds is not asked about: that set goes.
    DialogSequence answers({addAs(QStringLiteral("Daffodil"), "newRadio"), press(QMessageBox::Yes)});
    QVERIFY(page.addColourEntry(0.9, 0.8, 0.1));
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.texts().at(1),
             QStringLiteral("Colour Data has been modified.\nWould you like to save your changes?"));
    // Yes saved the old set before it was replaced: Bark is gone from the file and the new colour
    // hasn't reached it.
    QCOMPARE(readTextFile(path(QStringLiteral("garden.txt"))), QByteArray("0.9000, 0.8000, 0.1000, Daffodil\n"));
    // A single Daffodil, the new one. Adding to the old set would have left two.
    QCOMPARE(names(page.dataSet()), QStringList{"Daffodil"});
    QVERIFY(page.dataSet().untitled());
    QVERIFY(page.dataSet().fileName().isEmpty());
    QVERIFY(page.model()->isModified());
}

void TestDataAdd::addToExistingFileOpensItFirst()
{
    CChartDataWindow page(settings, HelpRoute());
    // No radio is named: the page has no set yet, so opening a file is preselected. Nothing has
    // been changed either, so no question about saving comes first.
    DialogSequence answers({addAs(QStringLiteral("Sky")), chooseFile(path(QStringLiteral("garden.txt")))});
    QVERIFY(page.addColourEntry(0.2, 0.4, 0.6));
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.titles().at(1), QStringLiteral("Open File"));
    QCOMPARE(names(page.dataSet()), (QStringList{"Bark", "Daffodil", "Sky"}));
    QCOMPARE(page.dataSet().fileName(), path(QStringLiteral("garden.txt")));
    // The file was just loaded, so the flag comes from the added colour, which isn't saved yet.
    QVERIFY(page.model()->isModified());
}

void TestDataAdd::addToExistingFileAsksAboutItsNames_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("names");
    // No asks again, the file now open: here another name is given.
    QTest::addRow("No: asked again, added under another name") << int(QMessageBox::No)
                                                                << QStringList{"Bark", "Birch", "Daffodil"};
    // One name may stand twice in a set once the user has agreed to it.
    QTest::addRow("Yes: added a second time") << int(QMessageBox::Yes)
                                              << QStringList{"Bark", "Bark", "Daffodil"};
}

void TestDataAdd::addToExistingFileAsksAboutItsNames()
{
    QFETCH(int, answer);
    QFETCH(QStringList, names);
    CChartDataWindow page(settings, HelpRoute());
    // The untitled set is empty and unchanged, so the file dialog follows directly. Bark isn't in
    // it, so the question can't come up before garden.txt is open.
    page.actions().newFile->trigger();
    const bool again = answer == QMessageBox::No;
    // Filled in by the last step through references, so both have to outlive the sequence.
    QString kept;
    QString choice;
    QList<ModalAnswer::Answer> steps{addAs(QStringLiteral("Bark"), "openRadio"),
                                     chooseFile(path(QStringLiteral("garden.txt"))), ModalAnswer::pressButton(answer)};
    if (again) {
        // The fourth dialog, shown after No. Its state is noted before the name is changed, so the
        // checks below see what the page put there.
        steps << [&kept, &choice](QWidget* dialog) {
            kept = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text();
            for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
                if (radio->isChecked())
                    choice = radio->objectName();
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("Birch"));
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        };
    }
    DialogSequence answers(steps);
    QVERIFY(page.addColourEntry(0.2, 0.4, 0.6));
    QVERIFY(answers.allAnswered());
    // Index 2 is the question, after the add dialog and the file dialog.
    QVERIFY(answers.texts().at(2).contains(QStringLiteral("already contains a colour called")));
    if (again) {
        // The name as typed, into the file now open.
        QCOMPARE(kept, QStringLiteral("Bark"));
        // The user chose to open a file the first time. Now that it is open, the choice has moved
        // to the current file, and OK doesn't ask for a file again.
        QCOMPARE(choice, QStringLiteral("currentRadio"));
    }
    // The local list hides the function of the same name, hence the explicit scope.
    QCOMPARE(::names(page.dataSet()), names);
    QVERIFY(page.model()->isModified());
}

void TestDataAdd::addToExistingFileCancelledKeepsTheSet()
{
    CChartDataWindow page(settings, HelpRoute());
    page.actions().newFile->trigger();
    page.model()->addColour(QStringLiteral("Kept"), RgbColour{0, 0, 0});
    // Makes sure that there are unsaved changes, which bring up the question answered with No
    // below.
    page.model()->setModified(true);
    // Three dialogs in order: the add dialog, the question about saving and the file dialog, which
    // is closed without a choice.
    DialogSequence answers({addAs(QStringLiteral("Sky"), "openRadio"), press(QMessageBox::No), ModalAnswer::dismiss()});
    QVERIFY(!page.addColourEntry(0.2, 0.4, 0.6));
    QVERIFY(answers.allAnswered());
    // No to saving doesn't drop the set at once. It is still here after the file dialog was
    // cancelled, with its unsaved state.
    QCOMPARE(names(page.dataSet()), QStringList{"Kept"});
    QVERIFY(page.dataSet().untitled());
    QVERIFY(page.model()->isModified());
}

void TestDataAdd::mainWindowShowsTheDataTab()
{
    // Clears the stored settings before the next line creates its settings object, so that values
    // from earlier runs don't decide how the window starts.
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).clear();
    // Hides the member of the same name, so the window doesn't share settings with the other
    // tests.
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    settings.set(CAppSettings::DataDirectory, m_dir->path());
    // The window starts on the sample page; without this check the switch of tabs below would
    // prove nothing.
    QCOMPARE(window.tabs()->currentWidget(), static_cast<QWidget*>(window.samplePage()));
    {
        // A new file needs no file dialog, and with no changes to save the add dialog is the
        // single one to answer.
        ModalAnswer answer(addAs(QStringLiteral("Sky"), "newRadio"));
        window.addColourToDataSet(0.2, 0.4, 0.6);
        QVERIFY(answer.answered());
    }
    QCOMPARE(window.tabs()->currentWidget(), static_cast<QWidget*>(window.dataPage()));
    // The page's prefix and the title given to the constructor, joined.
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled* - Tintwise v1.0.0"));
    // Leave without the unsaved-changes question.
    window.dataPage()->model()->setModified(false);
}

TINTWISE_TEST_MAIN(TestDataAdd)
#include "tst_dataadd.moc"
