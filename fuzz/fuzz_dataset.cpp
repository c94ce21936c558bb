// Feeds arbitrary bytes to the reader as a colour data set reads them, and
// checks that what it accepts is written and read back with as many colours.
#include "tables/CDataColourTable.h"
#include "tables/ColourTableFile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CDataColourTable set;
    qint64 line = 0;
    // A small bound, so the path past it is taken too.
    const int result = readColourTable(device, set, &line, 64);
    if (result != 0) {
        if (set.count() != 0 || line < 1)
            std::abort();
        return 0;
    }
    if (!colourTableWriteProblem(set).isEmpty())
        return 0;
    QByteArray written;
    QBuffer sink(&written);
    sink.open(QIODevice::WriteOnly);
    if (!writeColourTable(sink, set))
        std::abort();
    sink.close();
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    CDataColourTable reread;
    if (readColourTable(again, reread, &line, 64) != 0 || reread.count() != set.count())
        std::abort();
    return 0;
}
