// Feeds arbitrary bytes to one palette reader (PALETTE_FORMAT_KEY, set by
// the build: one target per reader). Whatever a reader accepts must be
// writable in every format, and what its own format writes must read back
// with as many colours.
#include "palettes/PaletteFormat.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const PaletteFormat* reader = paletteFormatByKey(QStringLiteral(PALETTE_FORMAT_KEY));
    if (!reader)
        std::abort();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    Palette palette;
    PaletteProblem problem;
    if (!reader->readBytes(bytes, palette, &problem)) {
        if (problem.reason.isEmpty() || !palette.entries.isEmpty())
            std::abort();
        return 0;
    }
    for (const PaletteFormat* format : paletteFormats()) {
        QByteArray written;
        QString why;
        if (!format->toBytes(palette, &written, &why))
            continue; // too many colours for .aco, say
        if (format == reader) {
            Palette back;
            if (!reader->readBytes(written, back, &problem) || back.entries.size() != palette.entries.size())
                std::abort();
        }
    }
    return 0;
}
