// Feeds arbitrary bytes to the import of Kettleby's table files.
#include "library/KettlebyFile.h"
#include "tables/CLibColourTable.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CLibColourTable table;
    const qint64 bad = readImportFile(&table, &device);
    if (bad < 0)
        std::abort();
    for (int i = 0; i < table.count(); ++i) {
        if (!std::isfinite(table.lab(i).L) || !std::isfinite(table.colour(i).r))
            std::abort();
    }
    return 0;
}
