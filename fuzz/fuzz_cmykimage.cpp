// Feeds arbitrary bytes to the CMYK JPEG and TIFF decoder (libjpeg and
// libtiff behind it), with a small pixel bound so that declared sizes are
// refused quickly, and shows what it gives through the approximate
// conversion.
#include "colour/ColourProfile.h"
#include "sampling/CmykImageReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    CmykReadResult result;
    const QImage image = readCmykImage(bytes, 16 * 1024 * 1024, 6, &result);
    if (result == CmykReadResult::Read)
        ColourProfile::approximateCmyk().cmykForDisplay(image);
    return 0;
}
