// Feeds arbitrary bytes to the camera RAW development (LibRaw behind it),
// in this process, with a small pixel bound so that declared sizes are
// refused quickly, and to the test of which files are RAW. The program runs
// this development in tintwise-develop-raw, where a fault of LibRaw's ends
// only that helper; here it is fuzzed directly, so that LibRaw's own faults
// are found (and a file that aborts LibRaw stops this target).
#include "sampling/LibraryImageReaders.h"
#include "sampling/rawdeveloper/RawDevelopment.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    libraryFormatOf(bytes.left(32), QStringLiteral("fuzz.dng"));
    rawdeveloper::DevelopedRaw developed;
    rawdeveloper::developRaw(bytes, 4 * 1024 * 1024, &developed);
    return 0;
}
