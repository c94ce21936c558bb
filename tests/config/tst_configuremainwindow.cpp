#include "app/CMainWindow.h"
#include "settings/CAppSettings.h"
#include "support/ModalAnswer.h"
#include "support/StartedSettings.h"
#include "support/TestMain.h"
#include "tables/SampleTable.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

QSettings store()
{
    return QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
}

QStringList libraryNames(const CMainWindow& window)
{
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("libraryCombo"));
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names.append(combo->itemText(i));
    return names;
}

// Opens the configuration dialog from the tool bar, does what the user
// does there and presses OK (or Cancel).
void configure(CMainWindow& window, const std::function<void(QWidget*)>& onDialog, bool ok = true)
{
    ModalAnswer answer(
        [&onDialog, ok](QWidget* dialog) {
            onDialog(dialog);
            dialog->findChild<QPushButton*>(QLatin1String(ok ? "okButton" : "cancelButton"))->click();
        });
    window.findChild<QAction*>(QStringLiteral("actionConfigure"))->trigger();
    QVERIFY(answer.answered());
}

// Chooses folder as the library folder with Browse.
void browseLibrary(QWidget* dialog, const QString& folder)
{
    dialog->findChild<QTabWidget*>(QStringLiteral("configTabs"))->setCurrentIndex(1);
    ModalAnswer chooser(
        [folder](QWidget* modal) {
            auto* fileDialog = static_cast<QFileDialog*>(modal);
            fileDialog->setDirectory(folder);
            static_cast<QDialog*>(fileDialog)->accept();
        });
    dialog->findChild<QPushButton*>(QStringLiteral("libraryBrowseButton"))->click();
    QVERIFY(chooser.answered());
}

} // namespace

class TestConfigureMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newLibraryFolderReloadsTheList();
    void sameLibraryFolderDoesNotReload();
    void okWritesTheStoreAtOnce();
    void cancelWritesNothing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder(const char* name) const { return m_dir->path() + QLatin1Char('/') + QLatin1String(name); }
};

void TestConfigureMainWindow::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir().mkpath(folder("first")));
    QVERIFY(QDir().mkpath(folder("second")));
    QVERIFY(writeSampleTable(folder("first/Alpha.clrtable")));
    QVERIFY(writeSampleTable(folder("second/Beta.clrtable")));
    QSettings settings = store();
    settings.clear();
    settings.setValue(QStringLiteral("ColourLibrary/directory"), folder("first"));
    settings.setValue(QStringLiteral("Sample/created"), true);
}

void TestConfigureMainWindow::cleanup()
{
    m_dir.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestConfigureMainWindow::newLibraryFolderReloadsTheList()
{
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    QCOMPARE(libraryNames(window), QStringList{QStringLiteral("Alpha")});
    configure(window, [this](QWidget* dialog) { browseLibrary(dialog, folder("second")); });
    QCOMPARE(libraryNames(window), QStringList{QStringLiteral("Beta")});
    QCOMPARE(settings.text(CAppSettings::LibraryDirectory), folder("second"));
}

void TestConfigureMainWindow::sameLibraryFolderDoesNotReload()
{
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    // A table that arrives afterwards shows only when the list is reloaded.
    QVERIFY(writeSampleTable(folder("first/Gamma.clrtable")));
    configure(window, [this](QWidget* dialog) { browseLibrary(dialog, folder("first")); });
    QCOMPARE(libraryNames(window), QStringList{QStringLiteral("Alpha")});
}

void TestConfigureMainWindow::okWritesTheStoreAtOnce()
{
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    configure(window, [](QWidget* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("maxRecordsCombo"))->setCurrentIndex(7);
    });
    // Written without waiting for the window to close.
    QCOMPARE(store().value(QStringLiteral("General/maxRecordsDisplay")).toInt(), 8);
}

void TestConfigureMainWindow::cancelWritesNothing()
{
    StartedSettings settings;
    CMainWindow window(settings, QStringLiteral("Tintwise v1.0.0"));
    configure(
        window,
        [this](QWidget* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("maxRecordsCombo"))->setCurrentIndex(7);
            browseLibrary(dialog, folder("second"));
        },
        false);
    QVERIFY(!store().contains(QStringLiteral("General/maxRecordsDisplay")));
    QCOMPARE(settings.text(CAppSettings::LibraryDirectory), folder("first"));
    QCOMPARE(libraryNames(window), QStringList{QStringLiteral("Alpha")});
}

TINTWISE_TEST_MAIN(TestConfigureMainWindow)
#include "tst_configuremainwindow.moc"
