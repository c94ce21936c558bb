#include "../update/VersionServer.h"
#include "config/CConfigDlg.h"
#include "config/ConfigDialog.h"
#include "settings/CAppSettings.h"
#include "support/FocusChain.h"
#include "support/MnemonicClashes.h"
#include "support/HelpPages.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

template <class T>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

void pressOk(CConfigDlg& dialog)
{
    child<QPushButton>(&dialog, "okButton")->click();
}

// The values the dialog may change, to compare before and after.
struct Values
{
    int rgbFormat;
    int maxRecordsDisplay;
    bool showStartTip;
    QString dataDirectory;
    QString libraryDirectory;
    bool rgbAverage;
    bool rgbDifference;
    bool useEmbeddedProfiles;

    static Values now(const CAppSettings& s)
    {
        return {s.number(CAppSettings::RgbFormat),      s.number(CAppSettings::MaxRecordsDisplay),
                s.flag(CAppSettings::ShowStartTip),     s.text(CAppSettings::DataDirectory),
                s.text(CAppSettings::LibraryDirectory), s.flag(CAppSettings::AverageInRgb),
                s.flag(CAppSettings::ScoreAsPercent),   s.flag(CAppSettings::UseEmbeddedProfiles)};
    }
    bool operator==(const Values& o) const
    {
        return rgbFormat == o.rgbFormat && maxRecordsDisplay == o.maxRecordsDisplay && showStartTip == o.showStartTip
               && dataDirectory == o.dataDirectory && libraryDirectory == o.libraryDirectory
               && rgbAverage == o.rgbAverage && rgbDifference == o.rgbDifference
               && useEmbeddedProfiles == o.useEmbeddedProfiles;
    }
};

// Something a user does on the dialog before closing it.
using Action = std::function<void(CConfigDlg&)>;

// Clicks a folder page's Browse and answers the folder chooser with folder
// (an empty one cancels it), recording what the chooser showed.
struct Chooser
{
    QString caption;
    QString startFolder;
    bool dirsOnly = false;
};
void browse(CConfigDlg& dialog, const char* button, const QString& folder, Chooser* seen = nullptr)
{
    ModalAnswer answer(
        [folder, seen](QWidget* modal) {
            auto* chooser = static_cast<QFileDialog*>(modal);
            if (seen) {
                seen->caption = chooser->windowTitle();
                seen->startFolder = chooser->directory().absolutePath();
                seen->dirsOnly = chooser->testOption(QFileDialog::ShowDirsOnly);
            }
            if (folder.isEmpty()) {
                chooser->reject();
                return;
            }
            chooser->setDirectory(folder);
            static_cast<QDialog*>(chooser)->accept();
        });
    child<QPushButton>(&dialog, button)->click();
    QVERIFY(answer.answered());
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestConfigDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsAndHelpPages_data();
    void tabsAndHelpPages();
    void tabOrder_data();
    void tabOrder();
    void helpGoesThroughTheRoute();
    void resultCountShownWithinRange_data();
    void resultCountShownWithinRange();
    void rgbFormatShown_data();
    void rgbFormatShown();
    void okSavesEveryPage();
    void okUntouchedChangesNothing();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void folderChoices_data();
    void folderChoices();
    void chooserStartsAtTheFolderBeingEdited();
    void decliningTheCheckSendsNothing();
    void checkAsksThenShowsTheAnswer();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CAppSettings> m_settings;
    QString folder(const char* name) const { return m_dir->path() + QLatin1Char('/') + QLatin1String(name); }
};

void TestConfigDialog::init()
{
    m_dir.reset(new QTemporaryDir);
    for (const char* name : {"data", "library", "other", "defaultData", "defaultLibrary"})
        QVERIFY(QDir().mkpath(folder(name)));
    m_settings.reset(new CAppSettings);
    m_settings->set(CAppSettings::DataDirectory, folder("data"));
    m_settings->set(CAppSettings::LibraryDirectory, folder("library"));
    m_settings->set(CAppSettings::DataDefaultDirectory, folder("defaultData"));
    m_settings->set(CAppSettings::LibraryDefaultDirectory, folder("defaultLibrary"));
}

void TestConfigDialog::cleanup()
{
    m_settings.reset();
    m_dir.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestConfigDialog::tabsAndHelpPages_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("page");
    QTest::addRow("General") << 0 << "General" << "config.html#configGeneral";
    QTest::addRow("Data Folders") << 1 << "Data Folders" << "config.html#configFolders";
    QTest::addRow("Advanced") << 2 << "Advanced" << "config.html#configAdvanced";
}

void TestConfigDialog::tabsAndHelpPages()
{
    QFETCH(int, tab);
    QFETCH(QString, text);
    QFETCH(QString, page);
    HelpPages help;
    CConfigDlg dialog(nullptr, *m_settings, help.route());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tintwise - Configuration"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    auto* tabs = child<QTabWidget>(&dialog, "configTabs");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(tab), text);
    tabs->setCurrentIndex(tab);
    // "&Check" beside "&Cancel", two "B&rowse": Alt+C or Alt+R pressed none.
    QCOMPARE(mnemonicClashes(&dialog).join(QStringLiteral("; ")), QString());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    child<QPushButton>(&dialog, "helpButton")->click();
    QCOMPARE(help.count(), 2);
    QCOMPARE(help.at(0).at(0).toString(), page);
    QCOMPARE(help.at(1).at(0).toString(), page);
    QVERIFY(dialog.isVisible());
    dialog.close();
}

void TestConfigDialog::tabOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("order");
    const QStringList buttons{"helpButton", "okButton", "cancelButton"};
    QTest::addRow("General") << 0
                             << QStringList{"configTabs",       "rgbIntegerRadio",   "rgbDecimalRadio",
                                            "rgbHexRadio",      "maxRecordsCombo",   "showStartTipCheck",
                                            "checkUpdateButton"} + buttons;
    QTest::addRow("Data Folders") << 1
                                  << QStringList{"configTabs", "dataBrowseButton", "dataResetButton",
                                                 "libraryBrowseButton", "libraryResetButton"} + buttons;
    // Regression: the profile check box, shown last, was reached first.
    QTest::addRow("Advanced") << 2
                              << QStringList{"configTabs",   "rgbAverageRadio", "labAverageRadio",
                                             "percentRadio", "deltaERadio",     "embeddedProfilesCheck"} + buttons;
}

// Tab goes down each page in the order it reads.
void TestConfigDialog::tabOrder()
{
    QFETCH(int, tab);
    QFETCH(QStringList, order);
    CConfigDlg dialog(nullptr, *m_settings);
    child<QTabWidget>(&dialog, "configTabs")->setCurrentIndex(tab);
    dialog.show();
    QCOMPARE(tabFocusOrder(&dialog), order);
    dialog.close();
}

void TestConfigDialog::helpGoesThroughTheRoute()
{
    QStringList asked;
    ModalAnswer answer(
        [](QWidget* modal) {
            child<QPushButton>(modal, "helpButton")->click();
            child<QPushButton>(modal, "cancelButton")->click();
        });
    const Values before = Values::now(*m_settings);
    QVERIFY(!runConfigDialog(nullptr, *m_settings, [&asked](const QString& page) { asked.append(page); }));
    QVERIFY(answer.answered());
    QCOMPARE(asked, QStringList{QStringLiteral("config.html#configGeneral")});
    QVERIFY(Values::now(*m_settings) == before);
}

void TestConfigDialog::resultCountShownWithinRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addRow("default") << 4 << 4;
    QTest::addRow("lowest") << 1 << 1;
    QTest::addRow("highest") << 8 << 8;
    QTest::addRow("0 shows 1") << 0 << 1;
    QTest::addRow("negative shows 1") << -3 << 1;
    QTest::addRow("9 shows 8") << 9 << 8;
    QTest::addRow("1000 shows 8") << 1000 << 8;
}

void TestConfigDialog::resultCountShownWithinRange()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    m_settings->set(CAppSettings::MaxRecordsDisplay, stored);
    CConfigDlg dialog(nullptr, *m_settings);
    auto* combo = child<QComboBox>(&dialog, "maxRecordsCombo");
    QCOMPARE(combo->count(), 8);
    QCOMPARE(combo->itemText(0), QStringLiteral("1"));
    QCOMPARE(combo->itemText(7), QStringLiteral("8"));
    QCOMPARE(combo->currentText(), QString::number(shown));
    pressOk(dialog);
    QCOMPARE(m_settings->number(CAppSettings::MaxRecordsDisplay), shown);
}

void TestConfigDialog::rgbFormatShown_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<int>("saved");
    QTest::addRow("integer") << 0 << "rgbIntegerRadio" << 0;
    QTest::addRow("decimal") << 1 << "rgbDecimalRadio" << 1;
    QTest::addRow("hex") << 2 << "rgbHexRadio" << 2;
    QTest::addRow("3 ticks Hex, saved as 2") << 3 << "rgbHexRadio" << 2;
    QTest::addRow("-1 ticks Hex, saved as 2") << -1 << "rgbHexRadio" << 2;
}

void TestConfigDialog::rgbFormatShown()
{
    QFETCH(int, stored);
    QFETCH(QString, ticked);
    QFETCH(int, saved);
    m_settings->set(CAppSettings::RgbFormat, stored);
    CConfigDlg dialog(nullptr, *m_settings);
    for (const char* name : {"rgbIntegerRadio", "rgbDecimalRadio", "rgbHexRadio"})
        QCOMPARE(child<QRadioButton>(&dialog, name)->isChecked(), ticked == QLatin1String(name));
    pressOk(dialog);
    QCOMPARE(m_settings->number(CAppSettings::RgbFormat), saved);
}

void TestConfigDialog::okSavesEveryPage()
{
    // Start from the opposite of the defaults on every control.
    m_settings->set(CAppSettings::AverageInRgb, true);
    m_settings->set(CAppSettings::ScoreAsPercent, true);
    m_settings->set(CAppSettings::ShowStartTip, true);
    m_settings->set(CAppSettings::UseEmbeddedProfiles, true);
    CConfigDlg dialog(nullptr, *m_settings);
    QVERIFY(child<QRadioButton>(&dialog, "rgbAverageRadio")->isChecked());
    QVERIFY(child<QRadioButton>(&dialog, "percentRadio")->isChecked());
    QVERIFY(child<QCheckBox>(&dialog, "embeddedProfilesCheck")->isChecked());
    QCOMPARE(child<QCheckBox>(&dialog, "embeddedProfilesCheck")->text(), QStringLiteral("Use embedded colour profiles"));

    child<QRadioButton>(&dialog, "rgbDecimalRadio")->click();
    child<QComboBox>(&dialog, "maxRecordsCombo")->setCurrentIndex(6);
    child<QCheckBox>(&dialog, "showStartTipCheck")->click();
    child<QRadioButton>(&dialog, "labAverageRadio")->click();
    child<QRadioButton>(&dialog, "deltaERadio")->click();
    child<QCheckBox>(&dialog, "embeddedProfilesCheck")->click();
    child<QPushButton>(&dialog, "libraryResetButton")->click();
    pressOk(dialog);

    QCOMPARE(m_settings->number(CAppSettings::RgbFormat), 1);
    QCOMPARE(m_settings->number(CAppSettings::MaxRecordsDisplay), 7);
    QCOMPARE(m_settings->flag(CAppSettings::ShowStartTip), false);
    QCOMPARE(m_settings->flag(CAppSettings::AverageInRgb), false);
    QCOMPARE(m_settings->flag(CAppSettings::ScoreAsPercent), false);
    QCOMPARE(m_settings->flag(CAppSettings::UseEmbeddedProfiles), false);
    QCOMPARE(m_settings->text(CAppSettings::LibraryDirectory), folder("defaultLibrary"));
    QVERIFY(dialog.libraryFolderChanged());
}

void TestConfigDialog::okUntouchedChangesNothing()
{
    m_settings->set(CAppSettings::AverageInRgb, false);
    m_settings->set(CAppSettings::ScoreAsPercent, false);
    m_settings->set(CAppSettings::ShowStartTip, false);
    m_settings->set(CAppSettings::UseEmbeddedProfiles, false);
    m_settings->set(CAppSettings::MaxRecordsDisplay, 6);
    const Values before = Values::now(*m_settings);
    CConfigDlg dialog(nullptr, *m_settings);
    pressOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(Values::now(*m_settings) == before);
    QVERIFY(!dialog.libraryFolderChanged());
}

void TestConfigDialog::cancelChangesNothing_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("escape");
    QTest::addRow("browse data folder, Cancel")
        << Action([this](CConfigDlg& d) { browse(d, "dataBrowseButton", folder("other")); }) << false;
    QTest::addRow("browse library folder, Escape")
        << Action([this](CConfigDlg& d) { browse(d, "libraryBrowseButton", folder("other")); }) << true;
    QTest::addRow("reset data folder, Cancel")
        << Action([](CConfigDlg& d) { child<QPushButton>(&d, "dataResetButton")->click(); }) << false;
    QTest::addRow("reset library folder, Cancel")
        << Action([](CConfigDlg& d) { child<QPushButton>(&d, "libraryResetButton")->click(); }) << false;
    QTest::addRow("every page changed, Cancel") << Action([](CConfigDlg& d) {
        child<QRadioButton>(&d, "rgbHexRadio")->click();
        child<QComboBox>(&d, "maxRecordsCombo")->setCurrentIndex(0);
        child<QCheckBox>(&d, "showStartTipCheck")->click();
        child<QRadioButton>(&d, "labAverageRadio")->click();
        child<QRadioButton>(&d, "deltaERadio")->click();
        child<QCheckBox>(&d, "embeddedProfilesCheck")->click();
    }) << false;
}

void TestConfigDialog::cancelChangesNothing()
{
    QFETCH(Action, action);
    QFETCH(bool, escape);
    const Values before = Values::now(*m_settings);
    // Not shown: a shown modal dialog would be one more for the answers of
    // the folder chooser.
    CConfigDlg dialog(nullptr, *m_settings);
    action(dialog);
    if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        child<QPushButton>(&dialog, "cancelButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QVERIFY(Values::now(*m_settings) == before);
    QVERIFY(!dialog.libraryFolderChanged());
}

void TestConfigDialog::folderChoices_data()
{
    // Folders by name in the test's folder; "" for none.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("changed");
    QTest::addRow("browse data") << "dataBrowseButton" << "other" << "other" << "library" << false;
    QTest::addRow("browse data, chooser cancelled") << "dataBrowseButton" << "" << "data" << "library" << false;
    QTest::addRow("reset data") << "dataResetButton" << "" << "defaultData" << "library" << false;
    QTest::addRow("browse library") << "libraryBrowseButton" << "other" << "data" << "other" << true;
    QTest::addRow("browse library, same path") << "libraryBrowseButton" << "library" << "data" << "library"
                                               << false;
    QTest::addRow("browse library, chooser cancelled") << "libraryBrowseButton" << "" << "data" << "library"
                                                       << false;
    QTest::addRow("reset library") << "libraryResetButton" << "" << "data" << "defaultLibrary" << true;
}

void TestConfigDialog::folderChoices()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, data);
    QFETCH(QString, library);
    QFETCH(bool, changed);
    const auto path = [this](const QString& name) { return name.isEmpty() ? name : folder(qPrintable(name)); };
    CConfigDlg dialog(nullptr, *m_settings);
    if (button.endsWith(QLatin1String("BrowseButton")))
        browse(dialog, qPrintable(button), path(chosen));
    else
        child<QPushButton>(&dialog, qPrintable(button))->click();
    QCOMPARE(child<QLabel>(&dialog, "dataFolderLabel")->text(), QDir::toNativeSeparators(path(data)));
    QCOMPARE(child<QLabel>(&dialog, "libraryFolderLabel")->text(), QDir::toNativeSeparators(path(library)));
    // Nothing is kept before OK.
    QCOMPARE(m_settings->text(CAppSettings::DataDirectory), folder("data"));
    QCOMPARE(m_settings->text(CAppSettings::LibraryDirectory), folder("library"));
    pressOk(dialog);
    QCOMPARE(m_settings->text(CAppSettings::DataDirectory), path(data));
    QCOMPARE(m_settings->text(CAppSettings::LibraryDirectory), path(library));
    QCOMPARE(dialog.libraryFolderChanged(), changed);
}

void TestConfigDialog::chooserStartsAtTheFolderBeingEdited()
{
    CConfigDlg dialog(nullptr, *m_settings);
    Chooser first, second;
    browse(dialog, "libraryBrowseButton", folder("other"), &first);
    browse(dialog, "libraryBrowseButton", QString(), &second);
    QCOMPARE(first.startFolder, folder("library"));
    QCOMPARE(second.startFolder, folder("other"));
    QVERIFY(first.dirsOnly);
    QVERIFY(!first.caption.isEmpty());
    Chooser data;
    browse(dialog, "dataBrowseButton", QString(), &data);
    QCOMPARE(data.startFolder, folder("data"));
    QVERIFY(data.caption != first.caption);
    dialog.reject();
}

void TestConfigDialog::decliningTheCheckSendsNothing()
{
    VersionServer server;
    server.answerVersion(VersionServer::json(R"({"major":2})"));
    m_settings->set(CAppSettings::UpdateEndpoint, QString::fromLatin1(server.endpoint()));
    CConfigDlg dialog(nullptr, *m_settings);
    ModalAnswer question(ModalAnswer::pressButton(QMessageBox::No));
    child<QPushButton>(&dialog, "checkUpdateButton")->click();
    QVERIFY(question.answered());
    QCOMPARE(question.title(), QStringLiteral("Tintwise v1.0.0"));
    QCOMPARE(question.text(), QStringLiteral("This application needs to connect to the internet to check for any "
                                             "updates.\nWould you like to proceed?"));
    QCOMPARE(question.icon(), int(QMessageBox::Question));
    // The check runs inside the click: had it started, its progress window
    // would have been a dialog beyond the one answer, and failed the test.
    QCOMPARE(question.dialogCount(), 1);
    QVERIFY(question.failures().isEmpty());
    QVERIFY(server.requests().isEmpty());
}

void TestConfigDialog::checkAsksThenShowsTheAnswer()
{
    // The endpoint comes from the settings; the progress window stays up
    // about three seconds even though the answer comes at once.
    VersionServer server;
    server.answerVersion(VersionServer::json(R"({"major":1,"minor":0,"revision":1})"));
    m_settings->set(CAppSettings::UpdateEndpoint, QString::fromLatin1(server.endpoint()) + QLatin1Char('/'));
    CConfigDlg dialog(nullptr, *m_settings);
    QElapsedTimer clock;
    qint64 resultAfter = -1;
    QString heading;
    const ModalAnswer::PassOver progress("CDlgUpdateProgress");
    ModalAnswer answers({ModalAnswer::pressButton(QMessageBox::Yes),
                         [&](QWidget* modal) {
                             resultAfter = clock.elapsed();
                             heading = child<QLabel>(modal, "headingLabel")->text();
                             child<QPushButton>(modal, "okButton")->click();
                         }},
                        20000);
    clock.start();
    child<QPushButton>(&dialog, "checkUpdateButton")->click();
    QCOMPARE(answers.dialogCount(), 2);
    QCOMPARE(heading, QStringLiteral("<b>A new version of Tintwise is available.</b>"));
    QVERIFY2(resultAfter >= 2900, qPrintable(QString::number(resultAfter)));
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(server.requests().first().startsWith("GET " + VersionServer::versionPath() + " "));
    // The configuration dialog was not closed, and the check leaves no
    // window behind.
    QCOMPARE(dialog.result(), 0);
    QVERIFY(dialog.findChildren<QDialog*>().isEmpty());
}

TINTWISE_TEST_MAIN(TestConfigDialog)
#include "tst_configdialog.moc"
