#include "app/CMainWindow.h"
#include "help/CDlgAbout.h"
#include "support/ModalAnswer.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void aboutCommandOpensIt();
};

void TestAboutDialog::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestAboutDialog::aboutCommandOpensIt()
{
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    auto* about = window.findChild<QAction*>(QStringLiteral("actionAbout"));
    QVERIFY(about);

    QString name;
    QString version;
    bool windowModal = false;
    ModalAnswer answer([&](QWidget* dialog) {
        name = dialog->findChild<QLabel*>(QStringLiteral("aboutName"))->text();
        version = dialog->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text();
        windowModal = dialog->windowModality() == Qt::WindowModal;
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    about->trigger();
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("About Tintwise"));
    QCOMPARE(name, QStringLiteral("<b>Tintwise</b>"));
    QCOMPARE(version, QStringLiteral("<b>v1.0.0</b>"));
    QCOMPARE(CDlgAbout::versionText(), QStringLiteral("v1.0.0"));
    QVERIFY(windowModal);
}

TINTWISE_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
