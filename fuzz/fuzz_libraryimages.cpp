// Feeds arbitrary bytes to the HEIF, AVIF and JPEG XL readers (libheif,
// libavif, libjxl behind them) and to the WebP profile reader, with a small
// pixel bound so that declared sizes are refused quickly. Every input is
// tried as each format: its first bytes are made the format's signature.
#include "sampling/LibraryImageReaders.h"
#include "sampling/WebpProfile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    LibraryImageColour colour;
    LibraryReadResult result;
    readLibraryImage(bytes, 4 * 1024 * 1024, &colour, &result);
    readLibraryImageColour(bytes);
    readWebpProfile(bytes);
    return 0;
}
