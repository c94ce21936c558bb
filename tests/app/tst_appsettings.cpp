#include "app/AppGlobals.h"
#include "app/CAppSettings.h"
#include "colour/MatchScoring.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "tables/SampleTable.h"

#include <QMessageBox>
#include <QSettings>

class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void defaultsOnEmptyStore();
    void roundTripThroughStore();
    void firstStartCreatesFoldersAndSampleTable();
    void sampleTableNotWrittenAgainAfterDeletion();
    void sampleTableIntoExistingLibraryFolder_data();
    void sampleTableIntoExistingLibraryFolder();
    void folderThatCannotBeCreated_data();
    void folderThatCannotBeCreated();
    void folderSettingInUseIsNotCreated();
    void recentList();
    void recentListKeepsSix();
    void helpWindowLayout();
    void storedValuesHeldToTheirRanges_data();
    void storedValuesHeldToTheirRanges();
    void relativeFoldersAreTakenFromHome();
    void sampleTableNeverWrittenThroughALink();
    void defaultsWithoutAStore();

private:
    QString documents() const { return QDir::homePath() + QStringLiteral("/Documents"); }
    QString dataFolder() const { return documents() + QStringLiteral("/Tintwise"); }
    QString libraryFolder() const { return dataFolder() + QStringLiteral("/ColourLibrary"); }
    QString samplePath() const { return libraryFolder() + QLatin1Char('/') + sampleTableFileName(); }
};

void TestAppSettings::init()
{
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).clear();
    QDir(dataFolder()).removeRecursively();
}

void TestAppSettings::defaultsOnEmptyStore()
{
    CAppSettings settings;
    QCOMPARE(settings.workDirectory, QDir::toNativeSeparators(documents()));
    QCOMPARE(settings.recentFiles, QStringList());
    QCOMPARE(settings.dataDefaultDirectory, dataFolder());
    QCOMPARE(settings.dataDirectory, dataFolder());
    QCOMPARE(settings.libraryDefaultDirectory, libraryFolder());
    QCOMPARE(settings.libraryDirectory, libraryFolder());
    QCOMPARE(settings.selectedLibrary, QString());
    QCOMPARE(settings.maxRecordsDisplay, 4);
    QCOMPARE(settings.rgbFormat, 0);
    QCOMPARE(settings.rgbAverage, true);
    QCOMPARE(settings.rgbDifference, true);
    QCOMPARE(settings.showStartTip, true);
    QCOMPARE(settings.startTipIndex, 0);
    QCOMPARE(defaultDataFolder(false), dataFolder());
}

void TestAppSettings::roundTripThroughStore()
{
    const QString other = QDir::homePath() + QStringLiteral("/Other");
    QDir().mkpath(other + QStringLiteral("/Lib"));
    {
        CAppSettings settings;
        settings.workDirectory = QStringLiteral("/images");
        settings.recentFiles = QStringList{QStringLiteral("/a.png"), QStringLiteral("/b c.jpg")};
        settings.dataDefaultDirectory = other;
        settings.dataDirectory = other + QStringLiteral("/Data");
        settings.libraryDefaultDirectory = other + QStringLiteral("/LibDefault");
        settings.libraryDirectory = other + QStringLiteral("/Lib");
        settings.selectedLibrary = other + QStringLiteral("/Lib/Autumn.clrtable");
        settings.maxRecordsDisplay = 7;
        settings.rgbFormat = 2;
        settings.rgbAverage = false;
        settings.rgbDifference = false;
        settings.showStartTip = false;
        settings.startTipIndex = 12;
        settings.sampleCreated = true;
        settings.saveSettings(nullptr);
    }
    CAppSettings settings;
    QCOMPARE(settings.workDirectory, QStringLiteral("/images"));
    QCOMPARE(settings.recentFiles, (QStringList{QStringLiteral("/a.png"), QStringLiteral("/b c.jpg")}));
    QCOMPARE(settings.dataDefaultDirectory, other);
    QCOMPARE(settings.dataDirectory, other + QStringLiteral("/Data"));
    QCOMPARE(settings.libraryDefaultDirectory, other + QStringLiteral("/LibDefault"));
    QCOMPARE(settings.libraryDirectory, other + QStringLiteral("/Lib"));
    QCOMPARE(settings.selectedLibrary, other + QStringLiteral("/Lib/Autumn.clrtable"));
    QCOMPARE(settings.maxRecordsDisplay, 7);
    QCOMPARE(settings.rgbFormat, 2);
    QCOMPARE(settings.rgbAverage, false);
    QCOMPARE(settings.rgbDifference, false);
    QCOMPARE(settings.showStartTip, false);
    QCOMPARE(settings.startTipIndex, 12);
    QCOMPARE(settings.sampleCreated, true);
    // Folder settings in use are neither tested nor created, nor is a sample
    // table written into them once one was created.
    QVERIFY(!QFileInfo::exists(other + QStringLiteral("/Data")));
    QVERIFY(!QFileInfo::exists(other + QStringLiteral("/Lib/") + sampleTableFileName()));
    // The keys are the store's own.
    QCOMPARE(settings.settings->value(QStringLiteral("General/maxRecordsDisplay")).toInt(), 7);
    QCOMPARE(settings.settings->value(QStringLiteral("Colour/rgbDifference")).toBool(), false);
    QCOMPARE(settings.settings->value(QStringLiteral("Directory/recentFilesList")).toStringList().size(), 2);
}

void TestAppSettings::firstStartCreatesFoldersAndSampleTable()
{
    {
        CAppSettings settings;
        QVERIFY(QFileInfo(dataFolder()).isDir());
        QVERIFY(QFileInfo(libraryFolder()).isDir());
        QVERIFY(QFileInfo(samplePath()).isFile());
        QCOMPARE(settings.sampleCreated, true);
        // Nothing reaches the store before the first save.
        QVERIFY(!settings.settings->contains(QStringLiteral("Sample/created")));
        settings.saveSettings(nullptr);
    }
    QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
    QCOMPARE(store.value(QStringLiteral("Sample/created")).toBool(), true);
    QCOMPARE(store.value(QStringLiteral("ColourLibrary/directory")).toString(), libraryFolder());
    QCOMPARE(store.value(QStringLiteral("DataDirectory/directory")).toString(), dataFolder());
}

void TestAppSettings::sampleTableNotWrittenAgainAfterDeletion()
{
    {
        CAppSettings settings;
        settings.saveSettings(nullptr);
    }
    QVERIFY(QFile::remove(samplePath()));
    CAppSettings settings;
    QVERIFY(!QFileInfo::exists(samplePath()));
    QCOMPARE(settings.sampleCreated, true);
}

void TestAppSettings::sampleTableIntoExistingLibraryFolder_data()
{
    QTest::addColumn<bool>("created");
    QTest::addColumn<bool>("written");
    QTest::addRow("not yet created: written") << false << true;
    QTest::addRow("created before: not written") << true << false;
}

void TestAppSettings::sampleTableIntoExistingLibraryFolder()
{
    QFETCH(bool, created);
    QFETCH(bool, written);
    const QString library = QDir::homePath() + QStringLiteral("/ExistingLibrary");
    QDir(library).removeRecursively();
    QVERIFY(QDir().mkpath(library));
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("ColourLibrary/directory"), library);
        store.setValue(QStringLiteral("Sample/created"), created);
    }
    CAppSettings settings;
    QCOMPARE(QFileInfo::exists(library + QLatin1Char('/') + sampleTableFileName()), written);
    QCOMPARE(settings.sampleCreated, true);
}

void TestAppSettings::folderThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("defaultKey");
    QTest::addColumn<QString>("message");
    QTest::addRow("data folder") << QStringLiteral("DataDirectory/dfltDirectory")
                                 << QStringLiteral("Unable to create the Tintwise Data folder:\n  %1\nPlease ensure that "
                                                   "the hard drive is neither full nor write-protected.\n\n");
    QTest::addRow("library folder") << QStringLiteral("ColourLibrary/dfltDirectory")
                                    << QStringLiteral("Unable to create the Colour Tables folder:\n  %1\nPlease ensure "
                                                      "that the hard drive is neither full nor write-protected.\n\n");
}

void TestAppSettings::folderThatCannotBeCreated()
{
    QFETCH(QString, defaultKey);
    QFETCH(QString, message);
    // Nobody, not even root, can create a folder below a regular file.
    const QString blocker = QDir::homePath() + QStringLiteral("/blocker");
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString impossible = blocker + QStringLiteral("/Folder");
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).setValue(defaultKey, impossible);

    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    CAppSettings settings;
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    QCOMPARE(answer.text(), message.arg(QDir::toNativeSeparators(impossible)));

    const bool data = defaultKey.startsWith(QLatin1String("Data"));
    QCOMPARE(data ? settings.dataDefaultDirectory : settings.libraryDefaultDirectory, QString());
    QCOMPARE(data ? settings.dataDirectory : settings.libraryDirectory, QString());
    // The other folder is unaffected; with no library folder no sample table.
    QCOMPARE(data ? settings.libraryDirectory : settings.dataDirectory,
             data ? libraryFolder() : dataFolder());
    QCOMPARE(settings.sampleCreated, data);
    QFile::remove(blocker);
}

void TestAppSettings::folderSettingInUseIsNotCreated()
{
    const QString elsewhere = QDir::homePath() + QStringLiteral("/NotThere");
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"))
        .setValue(QStringLiteral("DataDirectory/directory"), elsewhere);
    CAppSettings settings;
    QCOMPARE(settings.dataDirectory, elsewhere);
    QVERIFY(!QFileInfo::exists(elsewhere));
}

void TestAppSettings::recentList()
{
    CAppSettings settings;
    settings.addRecentFile(nullptr, QStringLiteral("/a.png"));
    settings.addRecentFile(nullptr, QStringLiteral("/b.png"));
    settings.addRecentFile(nullptr, QStringLiteral("/A.png"));
    settings.addRecentFile(nullptr, QStringLiteral("/a.png"));
    // Newest first, one entry per path, compared case-sensitively.
    const QStringList expected{QStringLiteral("/a.png"), QStringLiteral("/A.png"), QStringLiteral("/b.png")};
    QCOMPARE(settings.recentFiles, expected);
    // Every change reaches the store at once.
    QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
    QCOMPARE(store.value(QStringLiteral("Directory/recentFilesList")).toStringList(), expected);

    settings.removeRecentFile(nullptr, QStringLiteral("/A.png"));
    store.sync();
    QCOMPARE(store.value(QStringLiteral("Directory/recentFilesList")).toStringList(),
             (QStringList{QStringLiteral("/a.png"), QStringLiteral("/b.png")}));

    settings.clearRecentFiles(nullptr);
    store.sync();
    QCOMPARE(store.value(QStringLiteral("Directory/recentFilesList")).toStringList(), QStringList());
}

void TestAppSettings::recentListKeepsSix()
{
    CAppSettings settings;
    for (int i = 1; i <= 7; ++i)
        settings.addRecentFile(nullptr, QStringLiteral("/image%1.png").arg(i));
    QCOMPARE(settings.recentFiles.size(), 6);
    QCOMPARE(settings.recentFiles.first(), QStringLiteral("/image7.png"));
    QCOMPARE(settings.recentFiles.last(), QStringLiteral("/image2.png"));
}

void TestAppSettings::helpWindowLayout()
{
    QRect helpRect;
    QList<int> sizes{1, 2, 3};
    {
        CAppSettings settings;
        settings.restoreHelpWindowLayout(nullptr, QRect(300, 200, 600, 400), helpRect, sizes);
    }
    // Sized from the main window, placed independently of it.
    QCOMPARE(helpRect, QRect(45, 40, 510, 320));
    QCOMPARE(sizes, (QList<int>{102, 408}));

    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("Layout/helpwindow"), QRect(10, 20, 300, 200));
        store.setValue(QStringLiteral("Layout/helpsplitA"), 90);
        store.setValue(QStringLiteral("Layout/helpsplitB"), 210);
    }
    CAppSettings settings;
    settings.restoreHelpWindowLayout(nullptr, QRect(300, 200, 600, 400), helpRect, sizes);
    QCOMPARE(helpRect, QRect(10, 20, 300, 200));
    QCOMPARE(sizes, (QList<int>{90, 210}));
    // Without a help window in this run nothing of it is written.
    settings.saveSettings(nullptr);
    QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
    QCOMPARE(store.value(QStringLiteral("Layout/helpsplitA")).toInt(), 90);
    QCOMPARE(store.value(QStringLiteral("Layout/helpwindow")).toRect(), QRect(10, 20, 300, 200));
}

void TestAppSettings::storedValuesHeldToTheirRanges_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("read");
    QTest::addRow("results: 0 -> 1") << QStringLiteral("General/maxRecordsDisplay") << QVariant(0) << 1;
    QTest::addRow("results: 99999999 -> 8") << QStringLiteral("General/maxRecordsDisplay") << QVariant(99999999) << 8;
    QTest::addRow("results: beyond int -> 8") << QStringLiteral("General/maxRecordsDisplay")
                                              << QVariant(QStringLiteral("99999999999")) << 8;
    QTest::addRow("results: not a number -> default") << QStringLiteral("General/maxRecordsDisplay")
                                                       << QVariant(QStringLiteral("many")) << 4;
    QTest::addRow("results: 8 kept") << QStringLiteral("General/maxRecordsDisplay") << QVariant(8) << 8;
    QTest::addRow("RGB format: 3 -> hex") << QStringLiteral("Colour/rgbFormat") << QVariant(3) << 2;
    QTest::addRow("RGB format: -1 -> integer") << QStringLiteral("Colour/rgbFormat") << QVariant(-1) << 0;
    QTest::addRow("tip index: -3 -> 0") << QStringLiteral("General/startTipIndex") << QVariant(-3) << 0;
}

void TestAppSettings::storedValuesHeldToTheirRanges()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, read);
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).setValue(key, stored);
    CAppSettings settings;
    const int value = key == QLatin1String("General/maxRecordsDisplay") ? settings.maxRecordsDisplay
                      : key == QLatin1String("Colour/rgbFormat")        ? settings.rgbFormat
                                                                        : settings.startTipIndex;
    QCOMPARE(value, read);
}

void TestAppSettings::relativeFoldersAreTakenFromHome()
{
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("DataDirectory/directory"), QStringLiteral("."));
        store.setValue(QStringLiteral("ColourLibrary/directory"), QStringLiteral("tables/../lib"));
    }
    CAppSettings settings;
    QCOMPARE(settings.dataDirectory, QDir::homePath());
    QCOMPARE(settings.libraryDirectory, QDir::homePath() + QStringLiteral("/lib"));
}

void TestAppSettings::sampleTableNeverWrittenThroughALink()
{
    // A link to nowhere named like the sample table: writing the table would
    // put it wherever the link points.
    QVERIFY(QDir().mkpath(libraryFolder()));
    const QString target = QDir::homePath() + QStringLiteral("/elsewhere.clrtable");
    QVERIFY(QFile::link(target, samplePath()));
    CAppSettings settings;
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QFileInfo(samplePath()).isSymLink());
    QCOMPARE(settings.sampleCreated, false);
    QFile::remove(samplePath());
}

void TestAppSettings::defaultsWithoutAStore()
{
    // Every member at the default its row names, and nothing on disk.
    CAppSettings defaults(CAppSettings::Defaults);
    QCOMPARE(defaults.settings, nullptr);
    QCOMPARE(defaults.maxRecordsDisplay, 4);
    QCOMPARE(defaults.rgbDisplayFormat(), RgbDisplayFormat::Integer);
    QCOMPARE(defaults.averagingMode(), ColourAveragingMode::Rgb);
    QCOMPARE(defaults.matchUnits(), MatchUnits::Percent);
    QCOMPARE(defaults.dataDefaultDirectory, dataFolder());
    QCOMPARE(defaults.dataDirectory, QString());
    QCOMPARE(defaults.useEmbeddedProfiles, true);
    QVERIFY(defaults.updateEndpoint.startsWith(QLatin1String("https://")));
    defaults.saveSettings(nullptr);
    QVERIFY(!QFileInfo::exists(dataFolder()));
    QVERIFY(QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).allKeys().isEmpty());
    // With no settings installed, everyone reads these defaults.
    QCOMPARE(appSettings().maxRecordsDisplay, 4);
    QCOMPARE(appSettings().settings, nullptr);
}

TINTWISE_TEST_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
