// tintwise-develop-raw: develops one camera RAW file and writes it to
// standard output in the form DevelopedRawFormat.h describes.
//
//   tintwise-develop-raw [--max-bytes N] [--] FILE
//
// The program runs this rather than LibRaw itself: LibRaw can abort or
// crash on a crafted file, and only this process then ends. Exit status 0
// with the reply; else one line on standard error and a status of
// developedraw::ExitStatus.
#include "sampling/rawdeveloper/DevelopedRawFormat.h"
#include "sampling/rawdeveloper/RawDevelopment.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

// The program's own bound on what it holds of an image (768 MiB).
constexpr qint64 DefaultMaxBytes = qint64(768) * 1024 * 1024;

int fail(int status, const char* message, const QString& path = QString())
{
    if (path.isEmpty())
        std::fprintf(stderr, "tintwise-develop-raw: %s\n", message);
    else
        std::fprintf(stderr, "tintwise-develop-raw: %s: %s\n", QFile::encodeName(path).constData(), message);
    return status;
}

bool writeAll(const char* data, qint64 size)
{
    while (size > 0) {
        const size_t written = std::fwrite(data, 1, size_t(qMin<qint64>(size, qint64(1) << 24)), stdout);
        if (written == 0)
            return false;
        data += written;
        size -= qint64(written);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qint64 maxBytes = DefaultMaxBytes;
    QString path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--max-bytes") == 0 && i + 1 < argc) {
            bool ok = false;
            maxBytes = QByteArray(argv[++i]).toLongLong(&ok);
            if (!ok || maxBytes <= 0)
                return fail(developedraw::Failed, "--max-bytes takes a positive number of bytes");
        } else if (std::strcmp(argv[i], "--") == 0 && i + 2 == argc) {
            path = QFile::decodeName(argv[++i]);
        } else if (path.isEmpty() && argv[i][0] != '-') {
            path = QFile::decodeName(argv[i]);
        } else {
            return fail(developedraw::Failed, "usage: tintwise-develop-raw [--max-bytes N] [--] FILE");
        }
    }
    if (path.isEmpty())
        return fail(developedraw::Failed, "usage: tintwise-develop-raw [--max-bytes N] [--] FILE");
    // Checked before it is opened: opening a FIFO waits for a writer.
    const QFileInfo info(path);
    if (!info.exists())
        return fail(developedraw::Failed, "no such file", path);
    if (!info.isFile())
        return fail(developedraw::Failed, "not a regular file", path);
    // The file is held while it develops, so it counts against the bound.
    if (info.size() > maxBytes)
        return fail(developedraw::TooLarge, "the file is too large", path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(developedraw::Failed, "cannot be opened", path);
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return fail(developedraw::TooLarge, "the file is too large", path);
    file.close();

    rawdeveloper::DevelopedRaw developed;
    switch (rawdeveloper::developRaw(bytes, maxBytes - bytes.size(), &developed)) {
    case rawdeveloper::DevelopResult::Developed:
        break;
    case rawdeveloper::DevelopResult::Broken:
        return fail(developedraw::Broken, "not a camera RAW file that can be developed", path);
    case rawdeveloper::DevelopResult::TooLarge:
        return fail(developedraw::TooLarge, "the image is too large to hold in memory", path);
    }
    developedraw::Header header;
    header.width = quint32(developed.width);
    header.height = quint32(developed.height);
    header.channels = quint32(developed.channels);
    header.bits = 16;
    char head[developedraw::HeaderBytes];
    developedraw::writeHeader(header, head);
    if (!writeAll(head, sizeof head) || !writeAll(developed.samples.constData(), developed.samples.size())
        || std::fflush(stdout) != 0)
        return fail(developedraw::Failed, "could not write the developed image");
    return developedraw::Developed;
}
