// Feeds arbitrary bytes to the reader of the tips file.
#include "help/TipsFile.h"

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
    const QStringList tips = readTips(&device);
    for (const QString& tip : tips) {
        if (tip.isEmpty() || tip != tip.trimmed())
            std::abort();
    }
    if (!tips.isEmpty()) {
        const int shown = tipIndexToShow(int(size) - 8, int(tips.size()));
        if (shown < 0 || shown >= tips.size() || tipIndexAfter(shown, int(tips.size())) >= tips.size())
            std::abort();
    }
    return 0;
}
