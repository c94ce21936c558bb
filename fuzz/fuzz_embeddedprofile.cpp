// Feeds arbitrary bytes as an image file to the reader of embedded ICC
// profiles (PNG, JPEG, TIFF), and whatever it finds to Little CMS, as the
// window does with a profile it reads.
#include "colour/ColourProfile.h"
#include "sampling/EmbeddedProfile.h"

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
    const QByteArray icc = readEmbeddedProfile(device);
    if (icc.size() > MaximumEmbeddedProfileBytes)
        std::abort();
    // The bytes as a profile of their own, too, so Little CMS's parser is
    // fed directly and not only what survives the container readers.
    for (const QByteArray& candidate : {icc, bytes}) {
        if (candidate.isEmpty())
            continue;
        QString error;
        const ColourProfile profile = ColourProfile::fromIcc(candidate, &error);
        if (profile.isValid()) {
            profile.description();
            LabColour lab;
            profile.toLab(RgbColour{0.25, 0.5, 0.75});
            RgbColour encoded;
            profile.toEncoded(LabColour{50.0, 10.0, -10.0}, &encoded);
            (void)lab;
        }
    }
    return 0;
}
