// F1 in the dialogs without a Help button opens the help page about them, as
// F1 does in every dialog with one; and no two of their buttons share an Alt
// key.
#include "help/CDlgAbout.h"
#include "help/CTipDialog.h"
#include "settings/CAppSettings.h"
#include "support/MnemonicClashes.h"
#include "support/TestMain.h"
#include "update/CDlgDisplayUpdate.h"
#include "update/CDlgUpdateProgress.h"

#include <QDialog>
#include <QTest>

#include <functional>
#include <memory>

using DialogMaker = std::function<QDialog*(const HelpRoute& help, CAppSettings& settings)>;
// Lets a test data column hold the function: QTest looks up column types through the meta-type
// system.
Q_DECLARE_METATYPE(DialogMaker)

class TestHelpKeys : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void f1OpensTheDialogsPage_data();
    void f1OpensTheDialogsPage();
};

void TestHelpKeys::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// Each maker returns a new dialog without a parent, so the caller owns it. The lambdas are wrapped
// in DialogMaker because the streamed type must match the column's, and every lambda has a type of
// its own.
void TestHelpKeys::f1OpensTheDialogsPage_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QString>("page");
    QTest::addRow("about") << DialogMaker([](const HelpRoute& help, CAppSettings&) {
        return new CDlgAbout(nullptr, help);
    }) << "about.html";
    QTest::addRow("tip of the day") << DialogMaker([](const HelpRoute& help, CAppSettings& settings) {
        return new CTipDialog(nullptr, settings, QString(), help);
    }) << "config.html#configTip";
    QTest::addRow("update progress") << DialogMaker([](const HelpRoute& help, CAppSettings&) {
        return new CDlgUpdateProgress(nullptr, help);
    }) << "config.html#configUpdate";
    QTest::addRow("update result") << DialogMaker([](const HelpRoute& help, CAppSettings&) {
        return new CDlgDisplayUpdate(nullptr, std::nullopt, help);
    }) << "config.html#configUpdate";
}

void TestHelpKeys::f1OpensTheDialogsPage()
{
    QFETCH(DialogMaker, make);
    QFETCH(QString, page);
    CAppSettings settings(CAppSettings::Store::ReadWrite);
    QStringList asked;
    // The route stores pages in asked by reference, so asked and settings are declared first and
    // outlive the dialog. The unique_ptr also deletes it when a failed check returns early, which
    // cleanup() relies on.
    const std::unique_ptr<QDialog> dialog(make([&](const QString& shown) { asked << shown; }, settings));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Window shortcuts fire only in the active window, so the key waits for activation, not just
    // exposure.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    // Comparing the whole list also catches a page asked for twice by one key press.
    QCOMPARE(asked, QStringList{page});
    // Joined into one string so that a failure prints the clashing keys.
    QCOMPARE(mnemonicClashes(dialog.get()).join(QStringLiteral("; ")), QString());
}

TINTWISE_TEST_MAIN(TestHelpKeys)
#include "tst_helpkeys.moc"
