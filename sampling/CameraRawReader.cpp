// Camera RAW (DNG, CR2, CR3, NEF, ARW, RAF and the rest), developed by
// tintwise-develop-raw (sampling/rawdeveloper/), a small program of ours
// that runs LibRaw for one file and writes the developed samples to its
// standard output. LibRaw can abort or crash on a crafted file; in a
// process of its own that ends the helper, and the file is only one that
// could not be read. (A fork of this process without exec would not do:
// LibRaw runs OpenMP threads.)
//
// Every file is developed the same way, into Adobe RGB (1998) at 16 bits
// a channel (see rawdeveloper/RawDevelopment.cpp), so its colour
// description is that space's profile whatever the file holds: the colour
// of a RAW file is known without developing it.
#include "sampling/LibraryImageReaders.h"

#include "colour/BuiltProfiles.h"
#include "sampling/CompanionFiles.h"
#include "sampling/rawdeveloper/DevelopedRawFormat.h"
#include "tables/RegularFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

namespace {

constexpr char DeveloperName[] = "tintwise-develop-raw";
// A 100-megapixel file developed on a slow machine takes well under this.
constexpr int DevelopTimeoutMs = 120 * 1000;
// What is kept of what the helper says on standard error.
constexpr int ErrorTextBytes = 4096;

bool isProgram(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QImage broken(LibraryReadResult* result, const QString& path, const QString& why)
{
    qWarning("%s: camera RAW file not developed: %s", qPrintable(QDir::toNativeSeparators(path)), qPrintable(why));
    *result = LibraryReadResult::Broken;
    return QImage();
}

} // namespace

QString cameraRawDeveloperPath()
{
    return companionFilePath("TINTWISE_DEVELOP_RAW", QLatin1String(DeveloperName),
                             QStringLiteral(TINTWISE_INSTALLED_RAW_DEVELOPER), isProgram);
}

QString missingRawDeveloperMessage()
{
    return QCoreApplication::translate("CameraRaw", "camera RAW needs %1, which is not installed")
        .arg(QLatin1String(DeveloperName));
}

QImage readCameraRawFile(const QString& path, qint64 maxBytes, LibraryReadResult* result)
{
    *result = LibraryReadResult::Broken;
    const QString developer = cameraRawDeveloperPath();
    // The caller says so (missingRawDeveloperMessage()), where the user
    // sees it.
    if (developer.isEmpty()) {
        *result = LibraryReadResult::NoRawDeveloper;
        return QImage();
    }
    if (!isRegularFile(path))
        return QImage();

    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(developer, {QStringLiteral("--max-bytes"), QString::number(maxBytes), QStringLiteral("--"), path});
    if (!process.waitForStarted(DevelopTimeoutMs))
        return broken(result, path, QStringLiteral("%1 did not start").arg(developer));

    const QDeadlineTimer deadline(DevelopTimeoutMs);
    QByteArray reply;
    QByteArray errorText;
    qint64 expected = -1; // the reply's bytes, once its header is read
    QString refused;
    while (refused.isEmpty()) {
        reply.append(process.readAllStandardOutput());
        errorText.append(process.readAllStandardError().left(qMax(0, ErrorTextBytes - int(errorText.size()))));
        if (expected < 0 && reply.size() >= developedraw::HeaderBytes) {
            developedraw::Header header;
            if (!developedraw::readHeader(reply.constData(), &header)) {
                refused = QStringLiteral("its reply has no header this program reads");
                break;
            }
            // As held, the image is RGB at 16 bits with its display copy.
            if (libraryimages::heldBytes(header.width, header.height, true) > maxBytes) {
                refused = QStringLiteral("its reply declares an image larger than the bound");
                break;
            }
            expected = developedraw::HeaderBytes + header.sampleBytes();
            reply.reserve(qsizetype(expected));
        }
        if (expected >= 0 && reply.size() > expected) {
            refused = QStringLiteral("its reply is longer than its header says");
            break;
        }
        if (process.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            refused = QStringLiteral("it took more than %1 s").arg(DevelopTimeoutMs / 1000);
            break;
        }
        if (!process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))
            && process.state() != QProcess::NotRunning)
            process.waitForFinished(int(qMin<qint64>(100, qMax<qint64>(1, deadline.remainingTime()))));
    }
    if (!refused.isEmpty() || process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(DevelopTimeoutMs);
        return broken(result, path, refused);
    }
    // What came after the last read.
    reply.append(process.readAllStandardOutput());
    errorText.append(process.readAllStandardError().left(qMax(0, ErrorTextBytes - int(errorText.size()))));
    const QString said = QString::fromLocal8Bit(errorText).trimmed().section(QLatin1Char('\n'), 0, 0);
    if (process.exitStatus() != QProcess::NormalExit)
        return broken(result, path, QStringLiteral("it crashed"));
    if (process.exitCode() == developedraw::TooLarge) {
        *result = LibraryReadResult::TooLarge;
        return QImage();
    }
    if (process.exitCode() == developedraw::Broken)
        return QImage();
    if (process.exitCode() != developedraw::Developed)
        return broken(result, path, said.isEmpty() ? QStringLiteral("exit status %1").arg(process.exitCode()) : said);
    if (expected < 0 || reply.size() != expected)
        return broken(result, path, QStringLiteral("its reply is shorter than its header says"));

    developedraw::Header header;
    developedraw::readHeader(reply.constData(), &header);
    const int width = int(header.width);
    const int height = int(header.height);
    const qint64 stride = qint64(width) * header.channels * 2;
    const auto* samples = reinterpret_cast<const uchar*>(reply.constData()) + developedraw::HeaderBytes;
    QImage image;
    if (header.channels == 1) {
        // A monochrome sensor's grey, as r = g = b in the same space.
        QByteArray rgb(qsizetype(stride) * 3 * height, Qt::Uninitialized);
        const auto* in = reinterpret_cast<const quint16*>(samples);
        auto* out = reinterpret_cast<quint16*>(rgb.data());
        for (qint64 i = 0; i < qint64(width) * height; ++i)
            out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = in[i];
        reply = QByteArray();
        image = libraryimages::imageFromSamples(reinterpret_cast<const uchar*>(rgb.constData()), stride * 3, width,
                                                height, false, true, 16);
    } else {
        image = libraryimages::imageFromSamples(samples, stride, width, height, false, true, 16);
    }
    if (!image.isNull())
        *result = LibraryReadResult::Read;
    return image;
}

namespace libraryimages {

QImage readRaw(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
               LibraryReadResult* result)
{
    colour->model = ColourModel::Rgb;
    colour->icc = adobeRgbProfile();
    if (!withPixels) {
        *result = LibraryReadResult::Read;
        return QImage();
    }
    // The helper reads a file: the bytes are written to one of their own.
    *result = LibraryReadResult::Broken;
    if (cameraRawDeveloperPath().isEmpty())
        return readCameraRawFile(QString(), maxBytes, result);
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/tintwise-raw-XXXXXX"));
    if (!copy.open() || copy.write(file) != file.size() || !copy.flush())
        return QImage();
    // The helper holds the file too; the bound was already less the bytes.
    return readCameraRawFile(copy.fileName(), maxBytes + file.size(), result);
}

} // namespace libraryimages
