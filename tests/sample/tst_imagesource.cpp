#include "sample/CImageSource.h"
#include "sample/CPreviewFileDialog.h"
#include "sampling/ImageFileReader.h"
#include "settings/CAppSettings.h"
#include "support/FifoWatchdog.h"
#include "support/ModalAnswer.h"
#include "support/PeakMemory.h"
#include "support/TestMain.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

QImage fixtureImage()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(qRgb(30, 140, 200));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            image.setPixel(x, y, qRgb(230, 60, 20));
    return image;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian(quint32 value, int size)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes.left(size);
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    return bigEndian(static_cast<quint32>(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A valid PNG header declaring width x height RGB pixels of depth bits a
// channel, followed by the pixel data of only its first few bytes: a file of
// about a hundred bytes.
QByteArray pngDeclaring(quint32 width, quint32 height, char depth = 8)
{
    const QByteArray header =
        bigEndian(width) + bigEndian(height) + QByteArray(1, depth) + QByteArray("\x02\x00\x00\x00", 4);
    const QByteArray pixels = qCompress(QByteArray(64, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
           pngChunk("IEND", QByteArray());
}

QByteArray jpegOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    return writer.write(image) ? bytes : QByteArray();
}

// The JPEG with an EXIF block (APP1) right after its start that holds only
// the orientation tag (0x0112), in a big-endian TIFF structure.
QByteArray withOrientation(QByteArray jpeg, quint16 orientation)
{
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8); // TIFF header, first IFD at 8
    exif += QByteArray("\x00\x01", 2);                      // one entry
    exif += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // orientation, SHORT, 1 value
    exif += char(orientation >> 8);
    exif += char(orientation & 0xFF);
    exif += QByteArray(2, '\0');
    exif += QByteArray(4, '\0'); // no next IFD
    const int length = exif.size() + 2;
    jpeg.insert(2, QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif);
    return jpeg;
}

// A small JPEG whose frame header declares width x height, cut off a few
// bytes into its scan: a few hundred bytes for an image of gigabytes.
QByteArray truncatedJpegDeclaring(quint16 width, quint16 height)
{
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(qRgb(90, 120, 150));
    QByteArray jpeg = jpegOf(small);
    const int frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    const int scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    if (frame < 0 || scan < 0)
        return QByteArray();
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg.left(scan + 20);
}

// 35 bytes: a GIF declaring width x height pixels, whose image data ends
// after one code.
QByteArray tinyGifDeclaring(quint32 width, quint32 height)
{
    const QByteArray size = littleEndian(width, 2) + littleEndian(height, 2);
    return QByteArray("GIF89a") + size + QByteArray("\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 9)
           + QByteArray("\x2C\x00\x00\x00\x00", 5) + size + QByteArray("\x00\x02\x02\x4C\x01\x00\x3B", 7);
}

// The fixture as a GIF with a four-colour palette (Qt reads GIF but does not
// write it). The LZW stream restarts every two pixels, so that codes stay
// three bits wide and need no compression.
QByteArray gifOf(const QImage& image, const QVector<QRgb>& palette)
{
    QByteArray gif("GIF89a");
    gif += littleEndian(static_cast<quint32>(image.width()), 2) + littleEndian(static_cast<quint32>(image.height()), 2);
    gif += QByteArray("\xF1\x00\x00", 3);
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < palette.size() ? palette.at(i) : 0;
        gif += char(qRed(c));
        gif += char(qGreen(c));
        gif += char(qBlue(c));
    }
    gif += QByteArray("\x2C\x00\x00\x00\x00", 5);
    gif += littleEndian(static_cast<quint32>(image.width()), 2) + littleEndian(static_cast<quint32>(image.height()), 2);
    gif += QByteArray("\x00\x02", 2);

    QVector<int> codes{4};
    int sinceClear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (sinceClear == 2) {
                codes << 4;
                sinceClear = 0;
            }
            codes << std::max(0, int(palette.indexOf(image.pixel(x, y))));
            ++sinceClear;
        }
    codes << 5;
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= static_cast<quint32>(code) << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        data += char(bits & 0xFF);
    for (int i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        gif += char(block.size());
        gif += block;
    }
    gif += QByteArray("\x00\x3B", 2);
    return gif;
}

} // namespace

class TestImageSource : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensImageFiles_data();
    void opensImageFiles();
    void reportsFilesThatCannotBeOpened_data();
    void reportsFilesThatCannotBeOpened();
    void countsTheBytesAnImageTakes_data();
    void countsTheBytesAnImageTakes();
    void turnsPhotosAsTheirOrientationSays_data();
    void turnsPhotosAsTheirOrientationSays();
    void imageThatCannotBeShownIsReportedAndForgotten();
    void openingAgainMovesToTheHead();
    void askForAFileWithTheDialog();
    void cancellingTheDialogSaysNothing();
    void theDialogStartsAfreshForEachFile();
    void theNameListGoesWithTheDialog();
    void otherSourcesChangeNothing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CAppSettings> m_settings;
};

void TestImageSource::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("pictures")));
    m_settings.reset(new CAppSettings);
    m_settings->set(CAppSettings::WorkDirectory, m_dir->path());
    m_settings->set(CAppSettings::RecentFiles, QStringList{QStringLiteral("/elsewhere/previous.png")});
}

void TestImageSource::cleanup()
{
    m_settings.reset();
    m_dir.reset();
}

void TestImageSource::opensImageFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("tolerance");
    QTest::addRow("PNG") << "leaf.png" << QByteArray("png") << 0;
    QTest::addRow("JPEG") << "leaf.jpg" << QByteArray("jpeg") << 12;
    QTest::addRow("TIFF") << "leaf.tif" << QByteArray("tiff") << 0;
    QTest::addRow("GIF") << "leaf.gif" << QByteArray("gif") << 0;
    // Read and written by the image formats plugins, as TIFF is.
    QTest::addRow("WebP") << "leaf.webp" << QByteArray("webp") << 12;
    QTest::addRow("PNG named .jpg") << "leaf.jpg" << QByteArray("png") << 0;
}

void TestImageSource::opensImageFiles()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, format);
    QFETCH(int, tolerance);
    const QString path = m_dir->filePath(QStringLiteral("pictures/") + fileName);
    const QImage image = fixtureImage();
    if (format == "gif") {
        QVERIFY(writeFile(path, gifOf(image, {qRgb(230, 60, 20), qRgb(30, 140, 200)})));
    } else {
        QImageWriter writer(path, format);
        writer.setQuality(95);
        QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
    }

    CImageSource source(nullptr, *m_settings);
    QVERIFY(source.open(1, path));
    QVERIFY(source.loaded());
    QCOMPARE(source.filePath(), path);
    QCOMPARE(source.image()->size(), image.size());
    for (const QPoint& p : {QPoint(3, 3), QPoint(20, 12)}) {
        const QColor expected(image.pixel(p));
        const QColor actual(source.image()->pixel(p));
        QVERIFY2(std::abs(actual.red() - expected.red()) <= tolerance &&
                     std::abs(actual.green() - expected.green()) <= tolerance &&
                     std::abs(actual.blue() - expected.blue()) <= tolerance,
                 qPrintable(actual.name() + " != " + expected.name()));
    }
    QCOMPARE(m_settings->list(CAppSettings::RecentFiles),
             (QStringList{path, QStringLiteral("/elsewhere/previous.png")}));
    QCOMPARE(m_settings->text(CAppSettings::WorkDirectory),
             QDir(m_dir->filePath(QStringLiteral("pictures"))).canonicalPath());
}

void TestImageSource::reportsFilesThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<int>("reason");

    const int notAFile = int(ImageReadResult::NotAFile);
    const int notAnImage = int(ImageReadResult::NotAnImage);
    const int tooLarge = int(ImageReadResult::TooLarge);
    QTest::addRow("missing file") << "gone.png" << QByteArray() << QSize() << notAFile;
    QTest::addRow("text file named .png") << "notes.png" << QByteArray("not an image\n") << QSize() << notAnImage;
    // Opening the FIFO waited for a writer: the program hung.
    QTest::addRow("FIFO") << "fifo.png" << QByteArray("<fifo>") << QSize() << notAFile;
    QTest::addRow("link to a FIFO") << "fifo link.png" << QByteArray("<link to a fifo>") << QSize() << notAFile;
    QTest::addRow("link to a device") << "zero.png" << QByteArray("<link to a device>") << QSize() << notAFile;
    QTest::addRow("PNG declaring 100000 x 100000") << "huge.png" << pngDeclaring(100000, 100000)
                                                   << QSize(100000, 100000) << tooLarge;
    QTest::addRow("PNG declaring 17000 x 17000, within what Qt allocates")
        << "large.png" << pngDeclaring(17000, 17000) << QSize(17000, 17000) << tooLarge;
    // Each took a gigabyte or more before it failed (or, the GIF, opened).
    QTest::addRow("GIF of 35 bytes declaring 16000 x 16000")
        << "tiny.gif" << tinyGifDeclaring(16000, 16000) << QSize(16000, 16000) << tooLarge;
    QTest::addRow("truncated JPEG declaring 16000 x 16000")
        << "cut.jpg" << truncatedJpegDeclaring(16000, 16000) << QSize(16000, 16000) << tooLarge;
    // 648 MB of 16-bit pixels, as 8-bit ones 324 MB.
    QTest::addRow("16-bit PNG declaring 9000 x 9000")
        << "deep.png" << pngDeclaring(9000, 9000, 16) << QSize(9000, 9000) << tooLarge;
}

void TestImageSource::reportsFilesThatCannotBeOpened()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QFETCH(QSize, declared);
    QFETCH(int, reason);
    const QString path = m_dir->filePath(QStringLiteral("pictures/") + fileName);
    const bool exists = !contents.isEmpty();
    std::unique_ptr<FifoWatchdog> fifo;
    if (contents == "<fifo>" || contents == "<link to a fifo>") {
        const QString fifoPath = m_dir->filePath(QStringLiteral("pictures/fifo.png"));
        fifo.reset(new FifoWatchdog(fifoPath));
        QVERIFY(fifo->made());
        if (fifoPath != path)
            QVERIFY(QFile::link(fifoPath, path));
    } else if (contents == "<link to a device>") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (exists) {
        QVERIFY(writeFile(path, contents));
    }
    if (declared.isValid())
        QCOMPARE(QImageReader(path).size(), declared);
    const QStringList recent = m_settings->list(CAppSettings::RecentFiles);

    // Refused from what the file declares, before its pixels are allocated.
    const PeakMemory peak;
    ImageReadResult result = ImageReadResult::Read;
    QVERIFY(readImageFile(path, &result).isNull());
    QCOMPARE(int(result), reason);
    if (peak.available())
        QVERIFY2(peak.growthBytes() < 64 * 1024 * 1024, qPrintable(QString::number(peak.growthBytes())));

    CImageSource source(nullptr, *m_settings);
    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    QVERIFY(!source.open(1, path));
    QVERIFY(!fifo || !fifo->fired());
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QStringLiteral("Tintwise"));
    // An image too large to hold is said to be so, not just "not opened".
    if (reason == int(ImageReadResult::TooLarge))
        QCOMPARE(answer.text(), QStringLiteral("The image:\n\n%1\n\nis too large to open: its pixels would take "
                                               "more than 768 MiB of memory.")
                                    .arg(path));
    else
        QCOMPARE(answer.text(), QStringLiteral("The file:\n\n%1\n\ncould not be opened.").arg(path));
    QCOMPARE(answer.icon(), int(QMessageBox::Warning));
    QVERIFY(!source.loaded());
    QVERIFY(source.filePath().isNull());
    QVERIFY(source.image()->isNull());
    QCOMPARE(m_settings->list(CAppSettings::RecentFiles), recent);
    // The folder of a file that exists is remembered even when it is no image.
    QCOMPARE(m_settings->text(CAppSettings::WorkDirectory),
             exists ? QDir(m_dir->filePath(QStringLiteral("pictures"))).canonicalPath() : m_dir->path());
}

void TestImageSource::countsTheBytesAnImageTakes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("format");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("held");

    const QSize photo(12000, 8334); // 100 megapixels
    const qint64 pixels = qint64(photo.width()) * photo.height();
    QTest::addRow("100-megapixel photo: its own display copy")
        << photo << int(QImage::Format_RGB32) << pixels * 4 << true;
    QTest::addRow("100 megapixels with transparency, and the display copy")
        << photo << int(QImage::Format_ARGB32) << pixels * 8 << true;
    QTest::addRow("100 megapixels in grey") << photo << int(QImage::Format_Grayscale8) << pixels * 5 << true;
    QTest::addRow("100 megapixels at 16 bits") << photo << int(QImage::Format_RGBA64) << pixels * 12 << false;
    QTest::addRow("60 megapixels at 16 bits")
        << QSize(9000, 6667) << int(QImage::Format_RGBX64) << qint64(9000) * 6667 * 12 << true;
    QTest::addRow("indexed: sampled as 32-bit")
        << QSize(1000, 1000) << int(QImage::Format_Indexed8) << qint64(8000000) << true;
    QTest::addRow("format not told: counted with transparency")
        << QSize(1000, 1000) << int(QImage::Format_Invalid) << qint64(8000000) << true;
    QTest::addRow("rows padded to 32 bits") << QSize(3, 2) << int(QImage::Format_Grayscale8) << qint64(8 + 24)
                                            << true;
    QTest::addRow("16000 x 16000 at 8 bits")
        << QSize(16000, 16000) << int(QImage::Format_RGB32) << qint64(16000) * 16000 * 4 << false;
    QTest::addRow("invalid size") << QSize(-1, -1) << int(QImage::Format_RGB32) << qint64(-1) << true;
}

void TestImageSource::countsTheBytesAnImageTakes()
{
    QFETCH(QSize, size);
    QFETCH(int, format);
    QFETCH(qint64, bytes);
    QFETCH(bool, held);
    QCOMPARE(heldImageBytes(size, QImage::Format(format)), bytes);
    QCOMPARE(bytes <= MaximumImageBytes, held);
}

void TestImageSource::turnsPhotosAsTheirOrientationSays_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("red");
    QTest::addColumn<QPoint>("blue");

    // The fixture is 24 x 16 with its top-left quarter red.
    QTest::addRow("1: as stored") << 1 << QSize(24, 16) << QPoint(3, 3) << QPoint(20, 3);
    QTest::addRow("3: turned half round") << 3 << QSize(24, 16) << QPoint(20, 12) << QPoint(3, 12);
    QTest::addRow("6: turned a quarter clockwise") << 6 << QSize(16, 24) << QPoint(12, 3) << QPoint(3, 3);
    QTest::addRow("8: turned a quarter anticlockwise") << 8 << QSize(16, 24) << QPoint(3, 20) << QPoint(3, 3);
}

void TestImageSource::turnsPhotosAsTheirOrientationSays()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(QPoint, red);
    QFETCH(QPoint, blue);

    const QString path = m_dir->filePath(QStringLiteral("pictures/turned.jpg"));
    const QByteArray jpeg = jpegOf(fixtureImage());
    QVERIFY(!jpeg.isEmpty());
    QVERIFY(writeFile(path, withOrientation(jpeg, quint16(orientation))));

    CImageSource source(nullptr, *m_settings);
    QVERIFY(source.open(1, path));
    // Sampling reads these pixels: they must be those of the image as shown.
    QCOMPARE(source.image()->size(), size);
    const QColor atRed(source.image()->pixel(red));
    const QColor atBlue(source.image()->pixel(blue));
    QVERIFY2(atRed.red() > 200 && atRed.blue() < 60, qPrintable(atRed.name()));
    QVERIFY2(atBlue.blue() > 170 && atBlue.red() < 60, qPrintable(atBlue.name()));
}

void TestImageSource::imageThatCannotBeShownIsReportedAndForgotten()
{
    const QString path = m_dir->filePath(QStringLiteral("leaf.png"));
    QVERIFY(fixtureImage().save(path));
    CImageSource source(nullptr, *m_settings);
    QVERIFY(source.open(1, path));
    QCOMPARE(m_settings->list(CAppSettings::RecentFiles).constFirst(), path);

    ModalAnswer answer(ModalAnswer::pressButton(QMessageBox::Ok));
    source.reportNotShown();
    QVERIFY(answer.answered());
    QCOMPARE(answer.text(), QStringLiteral("The file:\n\n%1\n\ncould not be opened.").arg(path));
    QCOMPARE(answer.icon(), int(QMessageBox::Warning));
    QVERIFY(!source.loaded());
    QVERIFY(source.filePath().isNull());
    QVERIFY(source.image()->isNull());
    QCOMPARE(m_settings->list(CAppSettings::RecentFiles), QStringList{QStringLiteral("/elsewhere/previous.png")});
}

void TestImageSource::openingAgainMovesToTheHead()
{
    const QString first = m_dir->filePath(QStringLiteral("first.png"));
    const QString second = m_dir->filePath(QStringLiteral("second.png"));
    QVERIFY(fixtureImage().save(first));
    QVERIFY(fixtureImage().save(second));
    CImageSource source(nullptr, *m_settings);
    QVERIFY(source.open(1, first));
    QVERIFY(source.open(1, second));
    QVERIFY(source.open(1, first));
    QCOMPARE(m_settings->list(CAppSettings::RecentFiles),
             (QStringList{first, second, QStringLiteral("/elsewhere/previous.png")}));
}

void TestImageSource::askForAFileWithTheDialog()
{
    const QString path = m_dir->filePath(QStringLiteral("pictures/chosen.png"));
    QVERIFY(fixtureImage().save(path));
    m_settings->set(CAppSettings::WorkDirectory, m_dir->filePath(QStringLiteral("pictures")));

    QString title, directory;
    QStringList filters;
    int modality = -1, fileMode = -1;
    bool preview = false;
    CImageSource source(nullptr, *m_settings);
    ModalAnswer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        preview = qobject_cast<CPreviewFileDialog*>(dialog) != nullptr;
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        modality = dialog->windowModality();
        fileMode = dialog->fileMode();
        // Typed into the name box, as a user does. selectFile() would leave
        // the box as it is whenever the box has the keyboard focus, and the
        // dialog would then stay open.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(name && buttons && buttons->button(QDialogButtonBox::Open));
        name->setFocus();
        // The whole path: a bare name is resolved through the dialog's file
        // system model, which a busy machine may not have filled yet. For the
        // same reason the Open button may still be disabled (the model enables
        // it once it has looked at the typed path), so the test does what the
        // button does (accept(), public as a QDialog).
        name->setText(QDir::toNativeSeparators(path));
        static_cast<QDialog*>(dialog)->accept();
    });
    QVERIFY(source.open(1, QString()));
    QVERIFY(answer.answered());
    QVERIFY(preview);
    QCOMPARE(title, QStringLiteral("Open Image"));
    QCOMPARE(directory, QDir(m_settings->text(CAppSettings::WorkDirectory)).absolutePath());
    QCOMPARE(filters, (QStringList{QStringLiteral("Image files (*.png *.jpg *.jpeg *.jpe *.tiff *.tif *.gif *.webp "
                                                  "*.heic *.heif *.hif *.avif *.jxl *.dng *.cr2 *.cr3 *.crw *.nef "
                                                  "*.nrw *.arw *.srf *.sr2 *.raf *.orf *.rw2 *.pef *.srw *.x3f *.3fr "
                                                  "*.iiq *.erf *.kdc *.dcr *.mrw *.mos *.mef *.rwl)"),
                                   QStringLiteral("All files (*.*)")}));
    QCOMPARE(modality, int(Qt::WindowModal));
    QCOMPARE(fileMode, int(QFileDialog::ExistingFile));
    QCOMPARE(QFileInfo(source.filePath()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(source.image()->size(), fixtureImage().size());
}

void TestImageSource::cancellingTheDialogSaysNothing()
{
    const QStringList recent = m_settings->list(CAppSettings::RecentFiles);
    CImageSource source(nullptr, *m_settings);
    ModalAnswer answer(ModalAnswer::dismiss());
    QVERIFY(!source.open(1, QString()));
    QVERIFY(answer.answered());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(source.filePath().isNull());
    QVERIFY(!source.loaded());
    QCOMPARE(m_settings->list(CAppSettings::RecentFiles), recent);
    QCOMPARE(m_settings->text(CAppSettings::WorkDirectory), m_dir->path());
}

// The dialog is kept between files, and each ask starts as a new dialog
// would: in the folder of the last file opened, showing images, with no
// name typed; a cancel then chooses nothing, not the last file.
void TestImageSource::theDialogStartsAfreshForEachFile()
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("first")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("second")));
    const QString first = m_dir->filePath(QStringLiteral("first/a.png"));
    const QString second = m_dir->filePath(QStringLiteral("second/b.png"));
    QVERIFY(fixtureImage().save(first));
    QVERIFY(fixtureImage().mirrored().save(second));
    m_settings->set(CAppSettings::WorkDirectory, m_dir->filePath(QStringLiteral("first")));

    struct Seen
    {
        QString directory;
        QString typed;
        QString filter;
    };
    QList<Seen> seen;
    // Records the dialog as it opens, then types path and accepts, or
    // cancels for an empty path; allFiles turns to all files first.
    const auto choose = [&](const QString& path, bool allFiles = false) {
        return [&seen, path, allFiles](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            QVERIFY(name);
            seen.append({dialog->directory().absolutePath(), name->text(), dialog->selectedNameFilter()});
            if (allFiles)
                dialog->selectNameFilter(dialog->nameFilters().value(1));
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed without the keyboard focus (a window that is not
            // active has none), which a first dialog takes too: nothing
            // selected before may stay selected beside it.
            name->clearFocus();
            name->setText(QDir::toNativeSeparators(path));
            static_cast<QDialog*>(dialog)->accept();
        };
    };

    CImageSource source(nullptr, *m_settings);
    {
        ModalAnswer answer(choose(first));
        QVERIFY(source.open(1, QString()));
        QVERIFY(answer.answered());
    }
    // The user turned to all files before choosing.
    {
        ModalAnswer answer(choose(second, true));
        m_settings->set(CAppSettings::WorkDirectory, m_dir->filePath(QStringLiteral("second")));
        QVERIFY(source.open(1, QString()));
        QVERIFY(answer.answered());
    }
    QCOMPARE(QFileInfo(source.filePath()).canonicalFilePath(), QFileInfo(second).canonicalFilePath());
    // Again in the same folder, where the last file is still listed.
    const QString third = m_dir->filePath(QStringLiteral("second/c.png"));
    QVERIFY(fixtureImage().save(third));
    {
        ModalAnswer answer(choose(third));
        QVERIFY(source.open(1, QString()));
        QVERIFY(answer.answered());
    }
    QCOMPARE(QFileInfo(source.filePath()).canonicalFilePath(), QFileInfo(third).canonicalFilePath());
    {
        ModalAnswer answer(choose(QString()));
        QVERIFY(!source.open(1, QString()));
        QVERIFY(answer.answered());
    }
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(source.filePath().isNull());

    QCOMPARE(seen.size(), 4);
    const QString imageFilter = seen.constFirst().filter;
    QVERIFY(imageFilter.startsWith(QStringLiteral("Image files")));
    const QString folders[] = {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("second"),
                               QStringLiteral("second")};
    for (int i = 0; i < seen.size(); ++i) {
        QCOMPARE(seen[i].directory, QDir(m_dir->filePath(folders[i])).absolutePath());
        QCOMPARE(seen[i].typed, QString());
        QCOMPARE(seen[i].filter, imageFilter);
    }
}

void TestImageSource::theNameListGoesWithTheDialog()
{
    const QString path = m_dir->filePath(QStringLiteral("leaf.png"));
    QVERIFY(fixtureImage().save(path));
    QPointer<QAbstractItemView> list;
    // The name typed, its completions listed, and Enter: the list is up as
    // the dialog accepts.
    const auto typeAndAccept = [&list, path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        QVERIFY(name && name->completer() && name->completer()->popup());
        name->setText(QDir::toNativeSeparators(path));
        list = name->completer()->popup();
        list->show();
        QVERIFY(list->isVisible());
        static_cast<QDialog*>(dialog)->accept();
    };
    CImageSource source(nullptr, *m_settings);
    for (int i = 0; i < 2; ++i) {
        ModalAnswer answer(typeAndAccept);
        QVERIFY(source.open(1, QString()));
        QVERIFY(answer.answered());
        QVERIFY(list);
        QVERIFY(!list->isVisible());
    }
}

void TestImageSource::otherSourcesChangeNothing()
{
    const QString path = m_dir->filePath(QStringLiteral("leaf.png"));
    QVERIFY(fixtureImage().save(path));
    CImageSource source(nullptr, *m_settings);
    QVERIFY(source.open(1, path));
    const QStringList recent = m_settings->list(CAppSettings::RecentFiles);
    QVERIFY(!source.open(2, m_dir->filePath(QStringLiteral("other.png"))));
    QVERIFY(!source.open(0, QString()));
    QCOMPARE(source.filePath(), path);
    QVERIFY(source.loaded());
    QVERIFY(!source.image()->isNull());
    QCOMPARE(m_settings->list(CAppSettings::RecentFiles), recent);
}

TINTWISE_TEST_MAIN(TestImageSource)
#include "tst_imagesource.moc"
