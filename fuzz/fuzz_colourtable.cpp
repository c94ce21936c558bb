// Feeds arbitrary bytes to the reader of library tables and data sets.
#include "tables/CColourTable.h"
#include "tables/ColourTableFile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CColourTable table;
    qint64 line = 0;
    if (readColourTable(device, table, &line) == 0) {
        // whatever was read can be written
        QByteArray out;
        QBuffer sink(&out);
        sink.open(QIODevice::WriteOnly);
        writeColourTable(sink, table);
    }
    return 0;
}
