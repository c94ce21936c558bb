// Feeds arbitrary text (a paste into a filter box) to the filter reader.
#include "colour/ColourFilter.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const ColourFilter filter = parseColourFilter(text);
    switch (filter.kind) {
    case ColourFilter::Kind::Near:
        if (!(filter.distance > 0.0) || !std::isfinite(filter.lab.L))
            std::abort();
        break;
    case ColourFilter::Kind::Invalid:
        if (filter.reason.isEmpty())
            std::abort();
        break;
    case ColourFilter::Kind::Name:
        if (filter.text.size() > 4 * colourFilterMaxLength)
            std::abort();
        nameHoldsFolded(text.left(64), filter.text);
        break;
    default:
        break;
    }
    return 0;
}
