#include "help/CHelpBrowser.h"
#include "help/CHelpWindow.h"
#include "help/HelpCollection.h"
#include "help/HelpWindow.h"
#include "settings/Product.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// This test runs from a folder without a help collection.
namespace {

const QString note = QStringLiteral("The help files were not found beside the program.");

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class TestHelpMissing : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void windowOpensWithANote();
    void unusableCollection_data();
    void unusableCollection();
};

void TestHelpMissing::cleanup()
{
    closeHelpWindow();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestHelpMissing::windowOpensWithANote()
{
    const QStringList before = entries(applicationDirectory());
    QVERIFY(!before.contains(helpCollectionFileName()));

    showHelpWindow(QStringLiteral("Tintwise"), QRect(30, 30, 800, 600), {160, 630}, QStringLiteral("config.html"));
    CHelpWindow* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        window = window ? window : qobject_cast<CHelpWindow*>(widget);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->helpFilesFound());
    QCOMPARE(window->browser()->toPlainText().trimmed(), note);

    // Asking again neither hangs nor builds a second window.
    showHelpWindow(QStringLiteral("Tintwise"), QRect(), {}, QStringLiteral("data.html#dataAddColour"));
    QCOMPARE(window->browser()->toPlainText().trimmed(), note);
    // Read-only: no empty collection appeared in its place.
    QCOMPARE(entries(applicationDirectory()), before);
}

void TestHelpMissing::unusableCollection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("no collection") << "none";
    QTest::addRow("a folder of that name") << "folder";
    QTest::addRow("not a database") << "garbage";
    QTest::addRow("empty file") << "empty";
    QTest::addRow("the collection without its documentation") << "collection only";
}

void TestHelpMissing::unusableCollection()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString collection = folder.filePath(helpCollectionFileName());
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(collection));
    } else if (kind == QLatin1String("collection only")) {
        QVERIFY(QFile::copy(QStringLiteral(TINTWISE_BUILT_HELP_COLLECTION), collection));
    } else if (kind != QLatin1String("none")) {
        QFile file(collection);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("garbage"))
            file.write(QByteArray(4096, 'x'));
    }
    const QStringList before = entries(folder.path());

    CHelpWindow window(folder.path());
    QVERIFY(!window.helpFilesFound());
    window.showPage(QStringLiteral("about.html"));
    QCOMPARE(window.browser()->toPlainText().trimmed(), note);
    QCOMPARE(entries(folder.path()), before);
}

TINTWISE_TEST_MAIN(TestHelpMissing)
#include "tst_helpmissing.moc"
