// Feeds arbitrary bytes to the command line's readers: the batch on
// standard input, split into lines, each read as a colour; and the whole
// text as each option's value (--hex, --rgb, --lab, --at, --rect, --size).
#include "app/BatchLineReader.h"
#include "app/CommandLineInput.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkColour(const QueryColour& colour)
{
    if (!std::isfinite(colour.lab.L) || !std::isfinite(colour.lab.a) || !std::isfinite(colour.lab.b)
        || !std::isfinite(colour.rgb.r) || !std::isfinite(colour.rgb.g) || !std::isfinite(colour.rgb.b))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // A small limit, so that long lines are met often.
    constexpr qint64 limit = 64;
    BatchLineReader lines(device, limit);
    BatchLine line;
    qint64 total = 0;
    qint64 count = 0;
    while (lines.next(line)) {
        ++count;
        total += line.length;
        if (line.bytes.size() > limit || line.tooLong != (line.length > limit))
            std::abort();
        if (line.tooLong || line.holdsNul)
            continue;
        QueryColour colour;
        if (readBatchColour(QString::fromUtf8(line.bytes), colour))
            checkColour(colour);
    }
    // Every byte is in a line or is a line break.
    if (total + count < qint64(size) - 1 || total > qint64(size))
        std::abort();

    const QString text = QString::fromUtf8(bytes);
    QueryColour colour;
    if (readHexColour(text, colour))
        checkColour(colour);
    if (readRgbColour(text, colour))
        checkColour(colour);
    if (readLabColour(text, colour))
        checkColour(colour);
    QPoint point;
    readPoint(text, point);
    QRect rect;
    if (readRectangle(text, rect) && (rect.width() < 1 || rect.height() < 1))
        std::abort();
    int number = 0;
    if (readBoundedNumber(text, 1, 9, number) && (number < 1 || number > 9))
        std::abort();
    return 0;
}
