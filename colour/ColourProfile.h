#ifndef TINTWISE_COLOUR_COLOURPROFILE_H
#define TINTWISE_COLOUR_COLOURPROFILE_H

#include "colour/ColourTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

// The colour space an image's pixel values are encoded in, read from the ICC
// profile the file embeds and applied through Little CMS. Without a profile
// an image is sRGB and the program's own conversions apply; this class is
// only for files that say otherwise.
//
// Pixel values go through the profile to CIE XYZ (the ICC connection space,
// D50), are adapted to D65 with the Bradford transform (Lam 1985, as ICC.1
// Annex E and Little CMS use it) and then become L*a*b* against the same D65
// white as every other L*a*b* value in the program, so a pick from a
// profiled file is matched on the same scale as the library.
//
// Transforms are built without Little CMS's one-pixel cache, so one profile
// may convert on several threads at once.
class ColourProfile
{
public:
    // An invalid profile: the image is treated as sRGB.
    ColourProfile();

    // Reads an embedded profile. A profile Little CMS cannot read or use for
    // RGB input gives an invalid profile and, in *error, why.
    static ColourProfile fromIcc(const QByteArray& icc, QString* error = nullptr);

    bool isValid() const { return bool(m_data); }
    // The profile's own description ("Display P3", "Adobe RGB (1998)").
    QString description() const;

    // Encoded pixel values (0..1, as the file holds them) to L*a*b*.
    LabColour toLab(const RgbColour& encoded) const;
    // The same for count colours at once: far faster per colour.
    void toLab(const RgbColour* encoded, LabColour* lab, int count) const;

    // The encoded values (0..1) that give lab through the profile, for an
    // average taken in L*a*b*. False when the profile only reads colours
    // (a table profile without the reverse direction) or lab lies outside
    // what the file can encode; encoded is then untouched.
    bool toEncoded(const LabColour& lab, RgbColour* encoded) const;

    // The colour as sRGB for the screen, each component held to 0..1, and
    // whether it lies outside the sRGB gamut (then the swatch is only the
    // nearest colour the screen can show).
    RgbColour toDisplayRgb(const RgbColour& encoded, bool* outOfGamut = nullptr) const;

    // Converts a 32-bit image (QImage::Format_RGB32 or Format_ARGB32) in
    // place from the profile to sRGB, for the screen; alpha is kept. False,
    // image untouched, for another format or an invalid profile.
    bool convertForDisplay(QImage& image) const;

private:
    struct Data;
    std::shared_ptr<const Data> m_data;
};

#endif
