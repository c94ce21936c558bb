#include "app/FirstStart.h"
#include "app/WindowLayout.h"
#include "settings/SettingRows.h"
#include "colour/MatchScoring.h"
#include "settings/CAppSettings.h"
#include "settings/SettingsFolders.h"
#include "support/ModalAnswer.h"
#include "support/TestMain.h"
#include "tables/SampleTable.h"

#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

bool isStored(const QString& key)
{
    return QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).contains(key);
}

// The settings as the program starts with them: read from the store, then
// the first-start step (folders, the sample table).
class StartedSettings : public CAppSettings
{
public:
    StartedSettings()
        : CAppSettings(Store::ReadWrite)
    {
        runFirstStart(*this);
    }
};

} // namespace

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
    void setSaysWhatChanged();
    void onlyChangedKeysAreWritten();
    void keySetBackToItsDefaultIsRemoved();
    void twoInstancesKeepEachOthersChanges();
    void storeThatCannotBeWrittenIsReportedOnce();
    void folderWithAnUnquotedComma_data();
    void folderWithAnUnquotedComma();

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
    StartedSettings settings;
    QCOMPARE(settings.text(CAppSettings::WorkDirectory), QDir::toNativeSeparators(documents()));
    QCOMPARE(settings.list(CAppSettings::RecentFiles), QStringList());
    QCOMPARE(settings.text(CAppSettings::DataDefaultDirectory), dataFolder());
    QCOMPARE(settings.text(CAppSettings::DataDirectory), dataFolder());
    QCOMPARE(settings.text(CAppSettings::LibraryDefaultDirectory), libraryFolder());
    QCOMPARE(settings.text(CAppSettings::LibraryDirectory), libraryFolder());
    QCOMPARE(settings.text(CAppSettings::SelectedLibrary), QString());
    QCOMPARE(settings.number(CAppSettings::MaxRecordsDisplay), 4);
    QCOMPARE(settings.number(CAppSettings::RgbFormat), 0);
    QCOMPARE(settings.flag(CAppSettings::AverageInRgb), true);
    QCOMPARE(settings.flag(CAppSettings::ScoreAsPercent), true);
    QCOMPARE(settings.flag(CAppSettings::ShowStartTip), true);
    QCOMPARE(settings.number(CAppSettings::StartTipIndex), 0);
    QCOMPARE(defaultDataFolder(false), dataFolder());
}

void TestAppSettings::roundTripThroughStore()
{
    const QString other = QDir::homePath() + QStringLiteral("/Other");
    QDir().mkpath(other + QStringLiteral("/Lib"));
    {
        StartedSettings settings;
        settings.set(CAppSettings::WorkDirectory, QStringLiteral("/images"));
        settings.set(CAppSettings::RecentFiles, QStringList{QStringLiteral("/a.png"), QStringLiteral("/b c.jpg")});
        settings.set(CAppSettings::DataDefaultDirectory, other);
        settings.set(CAppSettings::DataDirectory, other + QStringLiteral("/Data"));
        settings.set(CAppSettings::LibraryDefaultDirectory, other + QStringLiteral("/LibDefault"));
        settings.set(CAppSettings::LibraryDirectory, other + QStringLiteral("/Lib"));
        settings.set(CAppSettings::SelectedLibrary, other + QStringLiteral("/Lib/Autumn.clrtable"));
        settings.set(CAppSettings::MaxRecordsDisplay, 7);
        settings.set(CAppSettings::RgbFormat, 2);
        settings.set(CAppSettings::AverageInRgb, false);
        settings.set(CAppSettings::ScoreAsPercent, false);
        settings.set(CAppSettings::ShowStartTip, false);
        settings.set(CAppSettings::StartTipIndex, 12);
        settings.set(CAppSettings::SampleCreated, true);
        settings.save();
    }
    StartedSettings settings;
    QCOMPARE(settings.text(CAppSettings::WorkDirectory), QStringLiteral("/images"));
    QCOMPARE(settings.list(CAppSettings::RecentFiles),
             (QStringList{QStringLiteral("/a.png"), QStringLiteral("/b c.jpg")}));
    QCOMPARE(settings.text(CAppSettings::DataDefaultDirectory), other);
    QCOMPARE(settings.text(CAppSettings::DataDirectory), other + QStringLiteral("/Data"));
    QCOMPARE(settings.text(CAppSettings::LibraryDefaultDirectory), other + QStringLiteral("/LibDefault"));
    QCOMPARE(settings.text(CAppSettings::LibraryDirectory), other + QStringLiteral("/Lib"));
    QCOMPARE(settings.text(CAppSettings::SelectedLibrary), other + QStringLiteral("/Lib/Autumn.clrtable"));
    QCOMPARE(settings.number(CAppSettings::MaxRecordsDisplay), 7);
    QCOMPARE(settings.number(CAppSettings::RgbFormat), 2);
    QCOMPARE(settings.flag(CAppSettings::AverageInRgb), false);
    QCOMPARE(settings.flag(CAppSettings::ScoreAsPercent), false);
    QCOMPARE(settings.flag(CAppSettings::ShowStartTip), false);
    QCOMPARE(settings.number(CAppSettings::StartTipIndex), 12);
    QCOMPARE(settings.flag(CAppSettings::SampleCreated), true);
    // Folder settings in use are neither tested nor created, nor is a sample
    // table written into them once one was created.
    QVERIFY(!QFileInfo::exists(other + QStringLiteral("/Data")));
    QVERIFY(!QFileInfo::exists(other + QStringLiteral("/Lib/") + sampleTableFileName()));
    // The keys are the store's own.
    QCOMPARE(QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"))
                 .value(QStringLiteral("General/maxRecordsDisplay"))
                 .toInt(),
             7);
    QCOMPARE(QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"))
                 .value(QStringLiteral("Colour/rgbDifference"))
                 .toBool(),
             false);
    QCOMPARE(QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"))
                 .value(QStringLiteral("Directory/recentFilesList"))
                 .toStringList()
                 .size(),
             2);
}

void TestAppSettings::firstStartCreatesFoldersAndSampleTable()
{
    {
        StartedSettings settings;
        QVERIFY(QFileInfo(dataFolder()).isDir());
        QVERIFY(QFileInfo(libraryFolder()).isDir());
        QVERIFY(QFileInfo(samplePath()).isFile());
        QCOMPARE(settings.flag(CAppSettings::SampleCreated), true);
        // Nothing reaches the store before the first save.
        QVERIFY(!QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"))
                     .contains(QStringLiteral("Sample/created")));
        settings.save();
    }
    QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
    QCOMPARE(store.value(QStringLiteral("Sample/created")).toBool(), true);
    QCOMPARE(store.value(QStringLiteral("ColourLibrary/directory")).toString(), libraryFolder());
    QCOMPARE(store.value(QStringLiteral("DataDirectory/directory")).toString(), dataFolder());
}

void TestAppSettings::sampleTableNotWrittenAgainAfterDeletion()
{
    {
        StartedSettings settings;
        settings.save();
    }
    QVERIFY(QFile::remove(samplePath()));
    StartedSettings settings;
    QVERIFY(!QFileInfo::exists(samplePath()));
    QCOMPARE(settings.flag(CAppSettings::SampleCreated), true);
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
    StartedSettings settings;
    QCOMPARE(QFileInfo::exists(library + QLatin1Char('/') + sampleTableFileName()), written);
    QCOMPARE(settings.flag(CAppSettings::SampleCreated), true);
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
    StartedSettings settings;
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    QCOMPARE(answer.icon(), int(QMessageBox::Critical));
    QCOMPARE(answer.text(), message.arg(QDir::toNativeSeparators(impossible)));

    const bool data = defaultKey.startsWith(QLatin1String("Data"));
    QCOMPARE(data ? settings.text(CAppSettings::DataDefaultDirectory)
                  : settings.text(CAppSettings::LibraryDefaultDirectory),
             QString());
    QCOMPARE(data ? settings.text(CAppSettings::DataDirectory) : settings.text(CAppSettings::LibraryDirectory),
             QString());
    // The other folder is unaffected; with no library folder no sample table.
    QCOMPARE(data ? settings.text(CAppSettings::LibraryDirectory) : settings.text(CAppSettings::DataDirectory),
             data ? libraryFolder() : dataFolder());
    QCOMPARE(settings.flag(CAppSettings::SampleCreated), data);
    QFile::remove(blocker);
}

void TestAppSettings::folderSettingInUseIsNotCreated()
{
    const QString elsewhere = QDir::homePath() + QStringLiteral("/NotThere");
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"))
        .setValue(QStringLiteral("DataDirectory/directory"), elsewhere);
    StartedSettings settings;
    QCOMPARE(settings.text(CAppSettings::DataDirectory), elsewhere);
    QVERIFY(!QFileInfo::exists(elsewhere));
}

void TestAppSettings::recentList()
{
    StartedSettings settings;
    settings.addRecentFile(QStringLiteral("/a.png"));
    settings.addRecentFile(QStringLiteral("/b.png"));
    settings.addRecentFile(QStringLiteral("/A.png"));
    settings.addRecentFile(QStringLiteral("/a.png"));
    // Newest first, one entry per path, compared case-sensitively.
    const QStringList expected{QStringLiteral("/a.png"), QStringLiteral("/A.png"), QStringLiteral("/b.png")};
    QCOMPARE(settings.list(CAppSettings::RecentFiles), expected);
    // Every change reaches the store at once.
    QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
    QCOMPARE(store.value(QStringLiteral("Directory/recentFilesList")).toStringList(), expected);

    settings.removeRecentFile(QStringLiteral("/A.png"));
    store.sync();
    QCOMPARE(store.value(QStringLiteral("Directory/recentFilesList")).toStringList(),
             (QStringList{QStringLiteral("/a.png"), QStringLiteral("/b.png")}));

    settings.clearRecentFiles();
    store.sync();
    QCOMPARE(store.value(QStringLiteral("Directory/recentFilesList")).toStringList(), QStringList());
}

void TestAppSettings::recentListKeepsSix()
{
    StartedSettings settings;
    for (int i = 1; i <= 7; ++i)
        settings.addRecentFile(QStringLiteral("/image%1.png").arg(i));
    QCOMPARE(settings.list(CAppSettings::RecentFiles).size(), 6);
    QCOMPARE(settings.list(CAppSettings::RecentFiles).first(), QStringLiteral("/image7.png"));
    QCOMPARE(settings.list(CAppSettings::RecentFiles).last(), QStringLiteral("/image2.png"));
}

void TestAppSettings::helpWindowLayout()
{
    QRect helpRect;
    QList<int> sizes{1, 2, 3};
    {
        StartedSettings settings;
        restoreHelpWindowLayout(settings, nullptr, QRect(300, 200, 600, 400), helpRect, sizes);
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
    StartedSettings settings;
    restoreHelpWindowLayout(settings, nullptr, QRect(300, 200, 600, 400), helpRect, sizes);
    QCOMPARE(helpRect, QRect(10, 20, 300, 200));
    QCOMPARE(sizes, (QList<int>{90, 210}));
    // Without a help window in this run nothing of it is written.
    settings.save();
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
    // Every format but integer (0) and decimal (1) is hex, as the formatting
    // reads it: a stored -1 is no integer setting.
    QTest::addRow("RGB format: -1 -> hex") << QStringLiteral("Colour/rgbFormat") << QVariant(-1) << 2;
    QTest::addRow("tip index: -3 -> 0") << QStringLiteral("General/startTipIndex") << QVariant(-3) << 0;
}

void TestAppSettings::storedValuesHeldToTheirRanges()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, read);
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).setValue(key, stored);
    StartedSettings settings;
    const int value = key == QLatin1String("General/maxRecordsDisplay")
                          ? settings.number(CAppSettings::MaxRecordsDisplay)
                      : key == QLatin1String("Colour/rgbFormat") ? settings.number(CAppSettings::RgbFormat)
                                                                 : settings.number(CAppSettings::StartTipIndex);
    QCOMPARE(value, read);
}

void TestAppSettings::relativeFoldersAreTakenFromHome()
{
    {
        QSettings store(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
        store.setValue(QStringLiteral("DataDirectory/directory"), QStringLiteral("."));
        store.setValue(QStringLiteral("ColourLibrary/directory"), QStringLiteral("tables/../lib"));
    }
    StartedSettings settings;
    QCOMPARE(settings.text(CAppSettings::DataDirectory), QDir::homePath());
    QCOMPARE(settings.text(CAppSettings::LibraryDirectory), QDir::homePath() + QStringLiteral("/lib"));
}

void TestAppSettings::sampleTableNeverWrittenThroughALink()
{
    // A link to nowhere named like the sample table: writing the table would
    // put it wherever the link points.
    QVERIFY(QDir().mkpath(libraryFolder()));
    const QString target = QDir::homePath() + QStringLiteral("/elsewhere.clrtable");
    QVERIFY(QFile::link(target, samplePath()));
    StartedSettings settings;
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QFileInfo(samplePath()).isSymLink());
    QCOMPARE(settings.flag(CAppSettings::SampleCreated), false);
    QFile::remove(samplePath());
}

void TestAppSettings::defaultsWithoutAStore()
{
    // Every member at the default its row names, and nothing on disk.
    CAppSettings defaults;
    QVERIFY(!defaults.hasStore());
    QCOMPARE(defaults.number(CAppSettings::MaxRecordsDisplay), 4);
    QCOMPARE(defaults.rgbDisplayFormat(), RgbDisplayFormat::Integer);
    QCOMPARE(defaults.averagingMode(), ColourAveragingMode::Rgb);
    QCOMPARE(defaults.matchUnits(), MatchUnits::Percent);
    QCOMPARE(defaults.text(CAppSettings::DataDefaultDirectory), dataFolder());
    QCOMPARE(defaults.text(CAppSettings::DataDirectory), QString());
    QCOMPARE(defaults.flag(CAppSettings::UseEmbeddedProfiles), true);
    QVERIFY(defaults.text(CAppSettings::UpdateEndpoint).startsWith(QLatin1String("https://")));
    defaults.save();
    QVERIFY(!QFileInfo::exists(dataFolder()));
    QVERIFY(QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).allKeys().isEmpty());
}

void TestAppSettings::setSaysWhatChanged()
{
    CAppSettings settings;
    QSignalSpy spy(&settings, &CAppSettings::changed);
    settings.set(CAppSettings::MaxRecordsDisplay, 6);
    settings.set(CAppSettings::MaxRecordsDisplay, 6);
    settings.set(CAppSettings::RgbFormat, 0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<CAppSettings::Key>(), CAppSettings::MaxRecordsDisplay);
    // Numbers are held to their range as they are set, as when they are read.
    settings.set(CAppSettings::MaxRecordsDisplay, 100);
    QCOMPARE(settings.number(CAppSettings::MaxRecordsDisplay), 8);
}

void TestAppSettings::onlyChangedKeysAreWritten()
{
    {
        CAppSettings settings(CAppSettings::Store::ReadWrite);
        // Set to what it already is: no change, nothing to write.
        settings.set(CAppSettings::UpdateEndpoint, settingDefault(CAppSettings::UpdateEndpoint));
        settings.set(CAppSettings::ShowStartTip, false);
        QVERIFY(settings.save());
    }
    // The defaults stay out of the file, so a later default reaches this user.
    const QStringList keys = QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise")).allKeys();
    QCOMPARE(keys, QStringList{QStringLiteral("General/showStartTip")});
}

void TestAppSettings::keySetBackToItsDefaultIsRemoved()
{
    QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"))
        .setValue(QStringLiteral("General/maxRecordsDisplay"), 6);
    {
        CAppSettings settings(CAppSettings::Store::ReadWrite);
        QCOMPARE(settings.number(CAppSettings::MaxRecordsDisplay), 6);
        settings.set(CAppSettings::MaxRecordsDisplay, 4);
        QVERIFY(settings.save());
    }
    QVERIFY(!isStored(QStringLiteral("General/maxRecordsDisplay")));
}

void TestAppSettings::twoInstancesKeepEachOthersChanges()
{
    // Both start from the same store; B unticks the tip and closes, A closes later.
    CAppSettings first(CAppSettings::Store::ReadWrite);
    CAppSettings second(CAppSettings::Store::ReadWrite);
    second.set(CAppSettings::ShowStartTip, false);
    QVERIFY(second.save());
    first.set(CAppSettings::MaxRecordsDisplay, 6);
    first.addRecentFile(QStringLiteral("/a.png"));
    QVERIFY(first.save());

    CAppSettings after(CAppSettings::Store::ReadOnly);
    QCOMPARE(after.flag(CAppSettings::ShowStartTip), false);
    QCOMPARE(after.number(CAppSettings::MaxRecordsDisplay), 6);
    QCOMPARE(after.list(CAppSettings::RecentFiles), QStringList{QStringLiteral("/a.png")});
}

void TestAppSettings::storeThatCannotBeWrittenIsReportedOnce()
{
    // Nobody, not even root, can create a folder below a regular file.
    const QString blocker = QDir::homePath() + QStringLiteral("/blocker");
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString storeFile = blocker + QStringLiteral("/Quillmoor/Tintwise.conf");
    CAppSettings settings(CAppSettings::Store::ReadWrite, storeFile);
    QSignalSpy spy(&settings, &CAppSettings::storeNotWritten);
    settings.set(CAppSettings::ShowStartTip, false);
    QVERIFY(!settings.save());
    settings.set(CAppSettings::MaxRecordsDisplay, 6);
    QVERIFY(!settings.save());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), storeFile);
    QFile::remove(blocker);
}

void TestAppSettings::folderWithAnUnquotedComma_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("written");
    QTest::addRow("comma and blank") << QStringLiteral("Paints, Inks") << QStringLiteral("Paints, Inks");
    QTest::addRow("comma alone") << QStringLiteral("Paints,Inks") << QStringLiteral("Paints,Inks");
    // QSettings drops the blanks around the comma: an existing folder decides.
    QTest::addRow("blanks around the comma, as read")
        << QStringLiteral("Paints,Inks") << QStringLiteral("Paints ,  Inks");
}

void TestAppSettings::folderWithAnUnquotedComma()
{
    QFETCH(QString, folderName);
    QFETCH(QString, written);
    QTemporaryDir dir;
    const QString folder = dir.filePath(folderName);
    QVERIFY(QDir().mkpath(folder));
    // As a person writes it by hand: QSettings itself would quote the comma.
    const QString storeFile = dir.filePath(QStringLiteral("Tintwise.conf"));
    {
        QFile file(storeFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[ColourLibrary]\ndirectory=%1\n").arg(dir.filePath(written)).toUtf8());
    }
    {
        CAppSettings settings(CAppSettings::Store::ReadWrite, storeFile);
        QCOMPARE(settings.text(CAppSettings::LibraryDirectory), folder);
        settings.set(CAppSettings::ShowStartTip, false);
        QVERIFY(settings.save());
    }
    // Saving something else leaves the folder as it was.
    CAppSettings settings(CAppSettings::Store::ReadOnly, storeFile);
    QCOMPARE(settings.text(CAppSettings::LibraryDirectory), folder);
}

TINTWISE_TEST_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
