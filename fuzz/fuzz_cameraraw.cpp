// Feeds arbitrary bytes to the camera RAW reader (LibRaw behind it) with a
// small pixel bound, so that declared sizes are refused quickly, and to the
// test of which files are RAW.
#include "sampling/LibraryImageReaders.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    libraryFormatOf(bytes.left(32), QStringLiteral("fuzz.dng"));
    LibraryImageColour colour;
    LibraryReadResult result;
    libraryimages::readRaw(bytes, 4 * 1024 * 1024, true, &colour, &result);
    return 0;
}
