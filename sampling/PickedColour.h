#ifndef TINTWISE_SAMPLING_PICKEDCOLOUR_H
#define TINTWISE_SAMPLING_PICKEDCOLOUR_H

#include "colour/ColourProfile.h"
#include "colour/ColourSpread.h"
#include "colour/ColourTypes.h"

#include <QMetaType>
#include <QRect>
#include <QString>
#include <QVector>

class QImage;

// A picked colour as the page shows and matches it.
struct PickedColour
{
    // The values as the file holds them, 0..1 of its encoding (at 16 bits
    // for a 16-bit file): what the RGB display shows.
    RgbColour rgb;
    // What is matched: L*a*b* through the image's profile, or rgbToLab(rgb)
    // for an sRGB image.
    LabColour lab;
    // The colour in sRGB for the swatch; outOfGamut tells that the screen
    // shows only the nearest sRGB colour.
    RgbColour display;
    bool outOfGamut = false;
    // A CMYK image's ink amounts (hasInks): rgb is then the sRGB of the
    // colour, as display is.
    bool hasInks = false;
    CmykColour inks;
    // How far the pixels of a picked area lie from lab (CIEDE2000, median and
    // 95th percentile, over spread.count pixels); all 0 for a colour that is
    // not an image area's average.
    SpreadFigures spread;
};

Q_DECLARE_METATYPE(PickedColour)

// How an image's pixels are read: through its embedded profile (an invalid
// profile means sRGB) and, when fullDepth, at the 16 bits a 16-bit file
// holds. Without both (an 8-bit sRGB file, or profiles turned off) a pick is
// exactly what averageImageArea gives.
struct PixelReading
{
    ColourProfile profile;
    bool fullDepth = false;
};

// How the image file at path is read: through its embedded profile, or the
// colour space its metadata names (EXIF, PNG cICP or cHRM and gAMA), at the
// file's own depth, when useProfiles; otherwise as sRGB at 8 bits. A CMYK
// file without a usable profile (or with profiles off) is read through the
// approximate conversion. A profile that cannot be used (damaged, for
// another kind of image, HDR) is not used, and *problem (when given) says
// why; it is left empty otherwise.
PixelReading pixelReadingFor(const QString& path, bool useProfiles, QString* problem = nullptr);

// The colour space a reading reads in, as users know it ("Display P3",
// "CMYK: Coated FOGRA39", "Grey (Gamma 2.2)"), or "sRGB (no profile)", or
// "sRGB (profiles not used)" when they are turned off.
QString colourSpaceName(const PixelReading& reading, bool useProfiles);

// What a file whose profile cannot be used is read as instead: "sRGB", or
// "approximate CMYK" for a CMYK file.
QString fallbackSpaceName(const PixelReading& reading);

// True for the QImage formats that hold more than 8 bits a channel.
bool isSixteenBitFormat(int format);

// A colour given in the image's encoding, with its L*a*b* and screen colour.
PickedColour pickedColour(const RgbColour& rgb, const ColourProfile& profile);
// The same for the inks of a CMYK image.
PickedColour pickedInks(const CmykColour& inks, const ColourProfile& profile);

// The average of the pixels of area, with their spread around it: in RGB the root mean square of the
// encoded values (for CMYK the mean of the inks, which add up on paper more
// nearly than their squares), in L*a*b* the mean of the pixels' L*a*b*
// values (the encoded value shown is the one the profile gives that mean).
PickedColour pickImageArea(const QImage& image, const QRect& area, ColourAveragingMode mode,
                           const PixelReading& reading);
// The same average without the second pass over the pixels: spread is left
// empty.
PickedColour pickImageAreaAverage(const QImage& image, const QRect& area, ColourAveragingMode mode,
                                  const PixelReading& reading);

// The average of several picks by the same rules; an empty list averages to black.
PickedColour averagePickedColours(const QVector<PickedColour>& picks, ColourAveragingMode mode,
                                  const ColourProfile& profile);

#endif
