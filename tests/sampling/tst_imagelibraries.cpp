// The image-library module: a missing one makes HEIF, AVIF, JPEG XL and
// CMYK files unreadable with a clear reason and nothing worse, and a module
// that is not of this build is refused before anything in it is called.
#include "sampling/EmbeddedProfile.h"
#include "sampling/ImageFileReader.h"
#include "sampling/ImageLibraries.h"
#include "sampling/ImageLibraryTable.h"

#include "support/TestMain.h"

#include <QBuffer>
#include <QProcess>
#include <QScopeGuard>
#include <QtEndian>
#include <QtTest>

namespace {

QString fakeModule(const char* kind)
{
    return QStringLiteral(TINTWISE_FAKE_IMAGE_LIBRARIES_DIR "/fake-image-libraries-%1.so").arg(QLatin1String(kind));
}

const QString missingMessage =
    QStringLiteral("HEIF, AVIF, JPEG XL and CMYK images need tintwise-image-libraries, which is not installed");

QByteArray littleShort(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, reinterpret_cast<uchar*>(bytes.data()));
    return bytes;
}

QByteArray littleLong(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, reinterpret_cast<uchar*>(bytes.data()));
    return bytes;
}

// The first directory of a CMYK TIFF, as far as the program reads it before
// it decodes: separated photometric, four samples.
QByteArray cmykTiffStub()
{
    QByteArray tiff = QByteArray("II*\0", 4) + littleLong(8) + littleShort(4);
    const quint16 entries[4][2] = {{256, 1}, {257, 1}, {262, 5}, {277, 4}};
    for (const auto& entry : entries)
        tiff += littleShort(entry[0]) + littleShort(3) + littleLong(1) + littleShort(entry[1]) + littleShort(0);
    return tiff + littleLong(0) + QByteArray(4, '\0');
}

// A baseline JPEG's frame header of four components: a CMYK JPEG.
QByteArray cmykJpegStub()
{
    QByteArray jpeg("\xff\xd8\xff\xc0\x00\x14\x08\x00\x01\x00\x01\x04", 12);
    for (char id = 1; id <= 4; ++id)
        jpeg += QByteArray(1, id) + QByteArray("\x11\x00", 2);
    return jpeg + QByteArray("\xff\xd9", 2);
}

QByteArray ftyp(const char* brand)
{
    return QByteArray("\0\0\0\x18" "ftyp", 8) + brand + QByteArray(4, '\0') + "mif1" + brand;
}

} // namespace

class TestImageLibraries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsOrRefusesModule_data();
    void loadsOrRefusesModule();
    void missingModuleLeavesFilesUnread_data();
    void missingModuleLeavesFilesUnread();
    void missingModuleKeepsOtherImagesAndWebp();
    void commandLineSaysWhyOnce_data();
    void commandLineSaysWhyOnce();
    void neverLooksInCurrentFolder();

private:
    QString write(const QString& name, const QByteArray& bytes) const;
};

void TestImageLibraries::initTestCase()
{
    // For this whole process the module is missing; the rows below load
    // modules of their own beside it.
    qputenv("TINTWISE_IMAGE_LIBRARIES", QFile::encodeName(QDir::homePath() + QStringLiteral("/no-such-module.so")));
    QVERIFY(imageLibrariesPath().isEmpty());
}

QString TestImageLibraries::write(const QString& name, const QByteArray& bytes) const
{
    const QString path = QDir::homePath() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestImageLibraries::loadsOrRefusesModule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("problem"); // empty: loaded

    QTest::newRow("this build's") << QStringLiteral(TINTWISE_IMAGE_LIBRARIES_MODULE) << QString();
    QTest::newRow("missing") << QStringLiteral("/no/such/tintwise-image-libraries.so") << missingMessage;
    QTest::newRow("a folder") << QStringLiteral(TINTWISE_FAKE_IMAGE_LIBRARIES_DIR) << missingMessage;
    QTest::newRow("not a library") << QStringLiteral("text") << QStringLiteral("could not be loaded");
    QTest::newRow("no entry point") << fakeModule("no-entry")
                                    << QStringLiteral("is not Tintwise's image-library module");
    QTest::newRow("no table") << fakeModule("null-table") << QStringLiteral("is not Tintwise's image-library module");
    QTest::newRow("another version") << fakeModule("other-version")
                                     << QStringLiteral("is of another version of Tintwise (module %1 for Qt %2;")
                                            .arg(ImageLibraryTableVersion + 1)
                                            .arg(QT_VERSION_MAJOR);
    QTest::newRow("another Qt") << fakeModule("other-qt")
                                << QStringLiteral("is of another version of Tintwise (module %1 for Qt %2;")
                                       .arg(ImageLibraryTableVersion)
                                       .arg(11 - QT_VERSION_MAJOR);
    QTest::newRow("readers missing") << fakeModule("no-readers") << QStringLiteral("lacks some of its readers");
}

void TestImageLibraries::loadsOrRefusesModule()
{
    QFETCH(QString, path);
    QFETCH(QString, problem);
    if (path == QLatin1String("text"))
        path = write(QStringLiteral("not-a-library.so"), "not an ELF file\n");

    QString said = QStringLiteral("unset");
    const ImageLibraryTable* table = loadImageLibraries(path, &said);
    if (problem.isEmpty()) {
        QVERIFY2(table, qPrintable(said));
        QCOMPARE(table->version, ImageLibraryTableVersion);
        QCOMPARE(table->qtMajor, QT_VERSION_MAJOR);
        // Through the loaded table: a file that is no HEIF is broken, not a crash.
        LibraryImageColour colour;
        LibraryReadResult result = LibraryReadResult::Read;
        QVERIFY(table->readHeif(QByteArray("not a HEIF file"), 1 << 20, true, &colour, &result).isNull());
        QCOMPARE(result, LibraryReadResult::Broken);
        return;
    }
    QVERIFY(!table);
    QVERIFY2(said.contains(problem), qPrintable(said));
    // Refused modules are named, so that the user can find the stray file.
    if (problem != missingMessage)
        QVERIFY2(said.contains(QDir::toNativeSeparators(path)), qPrintable(said));
    // The module this process would use is untouched: still missing.
    QVERIFY(!imageLibraries());
}

void TestImageLibraries::missingModuleLeavesFilesUnread_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("HEIC") << QStringLiteral("photo.heic") << ftyp("heic") + QByteArray(64, '\0');
    QTest::newRow("AVIF") << QStringLiteral("photo.avif") << ftyp("avif") + QByteArray(64, '\0');
    QTest::newRow("JPEG XL") << QStringLiteral("photo.jxl") << QByteArray("\xff\x0a", 2) + QByteArray(64, '\0');
    QTest::newRow("CMYK TIFF") << QStringLiteral("inks.tif") << cmykTiffStub();
    QTest::newRow("CMYK JPEG") << QStringLiteral("inks.jpg") << cmykJpegStub();
}

void TestImageLibraries::missingModuleLeavesFilesUnread()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = write(name, bytes);
    QVERIFY(!path.isEmpty());

    // Twice: the module is looked for once, and the second file fares as the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ImageReadResult result = ImageReadResult::Read;
        QVERIFY(readImageFile(path, &result).isNull());
        QCOMPARE(result, ImageReadResult::NoImageLibraries);
    }
    QCOMPARE(imageLibrariesProblem(), missingMessage);
    QVERIFY(!imageLibraries());
    // The file itself is left as it was.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

namespace {

int webpWarnings = 0;
QtMessageHandler previousHandler = nullptr;

void countWebpWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("WebP profiles are not read: ")) && message.endsWith(missingMessage)) {
        ++webpWarnings;
        return;
    }
    previousHandler(type, context, message);
}

} // namespace

void TestImageLibraries::missingModuleKeepsOtherImagesAndWebp()
{
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = QDir::homePath() + QStringLiteral("/red.png");
    QVERIFY(red.save(png));
    ImageReadResult result = ImageReadResult::NotAnImage;
    QCOMPARE(readImageFile(png, &result).pixel(1, 1), qRgb(255, 0, 0));
    QCOMPARE(result, ImageReadResult::Read);

    // A WebP file is read by Qt's plugin and taken as sRGB without its
    // profile: the log says so once, however many files follow.
    QByteArray webp = QByteArray("RIFF\x1e\0\0\0WEBPVP8X\x0a\0\0\0\x20", 21) + QByteArray(9, '\0');
    previousHandler = qInstallMessageHandler(countWebpWarnings);
    for (int file = 0; file < 3; ++file) {
        QBuffer device(&webp);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QVERIFY(readEmbeddedProfile(device).isEmpty());
    }
    qInstallMessageHandler(previousHandler);
    QCOMPARE(webpWarnings, 1);
}

void TestImageLibraries::commandLineSaysWhyOnce_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("problem");

    QTest::newRow("missing") << QDir::homePath() + QStringLiteral("/no-such-module.so") << missingMessage;
    QTest::newRow("another version") << fakeModule("other-version")
                                     << fakeModule("other-version") + QStringLiteral(" is of another version");
}

void TestImageLibraries::commandLineSaysWhyOnce()
{
    QFETCH(QString, module);
    QFETCH(QString, problem);
    const QString path = write(QStringLiteral("photo.heic"), ftyp("heic") + QByteArray(64, '\0'));
    QVERIFY(!path.isEmpty());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TINTWISE_IMAGE_LIBRARIES"), module);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TINTWISE_EXECUTABLE),
                  {QStringLiteral("sample"), path, QStringLiteral("--at"), QStringLiteral("0,0")});
    QVERIFY(process.waitForStarted(10000));
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.contains(path + QStringLiteral(": ") + problem), qPrintable(err));
    QCOMPARE(err.count(problem), 1);
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

void TestImageLibraries::neverLooksInCurrentFolder()
{
    // Unset, the module is looked for beside this test (there is none) and
    // where it is installed: a module in the current folder, which may be
    // anyone's download folder, is not loaded.
    const QByteArray named = qgetenv("TINTWISE_IMAGE_LIBRARIES");
    const QString folder = QDir::currentPath();
    const auto restore = qScopeGuard([&] {
        qputenv("TINTWISE_IMAGE_LIBRARIES", named);
        QDir::setCurrent(folder);
    });
    const QString planted = QDir::homePath() + QStringLiteral("/tintwise-image-libraries.so");
    QVERIFY(QFile::copy(QStringLiteral(TINTWISE_IMAGE_LIBRARIES_MODULE), planted));
    QVERIFY(QDir::setCurrent(QDir::homePath()));
    qunsetenv("TINTWISE_IMAGE_LIBRARIES");
    const QString found = imageLibrariesPath();
    QVERIFY2(!found.startsWith(QDir::homePath()), qPrintable(found));
}

TINTWISE_TEST_MAIN(TestImageLibraries)
#include "tst_imagelibraries.moc"
