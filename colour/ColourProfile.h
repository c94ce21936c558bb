#ifndef TINTWISE_COLOUR_COLOURPROFILE_H
#define TINTWISE_COLOUR_COLOURPROFILE_H

#include "colour/ColourTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

// The colour space an image's pixel values are encoded in, read from the ICC
// profile the file embeds (or one built from what the file says of its
// colours) and applied through Little CMS. Without a profile an RGB image is
// sRGB and the program's own conversions apply; this class is only for files
// that say otherwise, and for CMYK images, which always need one.
//
// Pixel values go through the profile to CIE XYZ (the ICC connection space,
// D50), are adapted to D65 with the Bradford transform (Lam 1985, as ICC.1
// Annex E and Little CMS use it) and then become L*a*b* against the same D65
// white as every other L*a*b* value in the program, so a pick from a
// profiled file is matched on the same scale as the library.
//
// Every transform is relative colorimetric: the question asked is which
// colour the file's numbers denote, measured against the file's own white
// (an RGB file's white point, a CMYK file's paper), as the L*a*b* of an sRGB
// file is measured against sRGB's white. A perceptual rendering would move
// colours to suit a pleasing reproduction on another medium; the colour the
// numbers mean is the colorimetric one. A profile that carries only its
// perceptual table (many CMYK and table profiles do) is used through it, as
// Little CMS does for any intent the profile lacks.
//
// Transforms are built without Little CMS's one-pixel cache, so one profile
// may convert on several threads at once.
class ColourProfile
{
public:
    // An invalid profile: the image is treated as sRGB.
    ColourProfile();

    // Reads an embedded RGB, grey or CMYK profile. A profile Little CMS
    // cannot read or use gives an invalid profile and, in *error, why.
    static ColourProfile fromIcc(const QByteArray& icc, QString* error = nullptr);

    // CMYK without a profile: the naive conversion R = (1 - C)(1 - K),
    // G = (1 - M)(1 - K), B = (1 - Y)(1 - K) to sRGB (as PostScript's
    // setcmykcolor is rendered on an RGB device, PLRM 3rd ed. 7.2.4, without
    // undercolour removal). Only an approximation: real inks on paper are
    // darker and duller than this.
    static ColourProfile approximateCmyk();

    bool isValid() const { return bool(m_data); }
    // True for copies of one profile (and for two invalid ones): they
    // convert every colour alike.
    bool isSameAs(const ColourProfile& other) const { return m_data == other.m_data; }
    // What the pixel values stand for: RGB for an invalid profile.
    ColourModel model() const;
    // True for the approximate CMYK conversion, which reads no profile.
    bool isApproximate() const;
    // The profile's own description ("Display P3", "Adobe RGB (1998)").
    QString description() const;

    // Encoded pixel values (0..1, as the file holds them) to L*a*b*. A grey
    // profile reads the red component only (a grey pixel has r = g = b).
    LabColour toLab(const RgbColour& encoded) const;
    // The same for count colours at once: far faster per colour.
    void toLab(const RgbColour* encoded, LabColour* lab, int count) const;
    // A matrix-shaper RGB profile makes (once, on every core) the XYZ of each
    // channel's 65,536 16-bit values alone (v = i / 65535) at the first
    // conversion of such a colour, and uses them from then on, from any
    // thread, in place of a Little CMS call per colour: they differ from
    // that call only in rounding, and a colour's L*a*b* never depends on
    // what was converted before. Before converting count 16-bit colours in
    // calls of any size, a large pick has them made here first, from
    // ManyDeepColours on, so that its bands do not wait on each other.
    void prepareForDeepColours(qint64 count) const;
    static constexpr qint64 ManyDeepColours = 300000;
    // Ink amounts to L*a*b*, for a CMYK profile (black for any other).
    void toLab(const CmykColour* inks, LabColour* lab, int count) const;
    LabColour toLab(const CmykColour& inks) const;

    // The encoded values (0..1) that give lab through the profile, for an
    // average taken in L*a*b*. False when the profile only reads colours
    // (a table profile without the reverse direction) or lab lies outside
    // what the file can encode; encoded is then untouched. A grey profile
    // gives the grey of lab's lightness in all three components.
    bool toEncoded(const LabColour& lab, RgbColour* encoded) const;
    // The same for a CMYK profile: the inks that print lab.
    bool toInks(const LabColour& lab, CmykColour* inks) const;

    // The colour as sRGB for the screen, each component held to 0..1, and
    // whether it lies outside the sRGB gamut (then the swatch is only the
    // nearest colour the screen can show).
    RgbColour toDisplayRgb(const RgbColour& encoded, bool* outOfGamut = nullptr) const;
    RgbColour toDisplayRgb(const CmykColour& inks, bool* outOfGamut = nullptr) const;

    // Where an image is converted: its rows spread over every core, or all
    // on the calling thread (for a caller that already spreads its parts of
    // an image over the cores; the cores' pool cannot wait on itself).
    enum class Threads { AllCores, CallingThread };

    // Converts a 32-bit image (QImage::Format_RGB32 or Format_ARGB32) in
    // place from the profile to sRGB, for the screen; alpha is kept. False,
    // image untouched, for another format, a CMYK profile or an invalid one.
    bool convertForDisplay(QImage& image, Threads threads = Threads::AllCores) const;
    // The same from one image into another of the same size (either 32-bit
    // format), without a copy first; alpha is taken from from.
    bool convertForDisplay(const QImage& from, QImage& to, Threads threads = Threads::AllCores) const;

    // The sRGB image (Format_RGB32) a CMYK image shows as: cmyk holds the
    // inks in its red, green, blue and alpha channels (Format_RGBA8888 or
    // Format_RGBA64). A null image for another profile or format.
    QImage cmykForDisplay(const QImage& cmyk, Threads threads = Threads::AllCores) const;

private:
    struct Data;
    // Makes the 16-bit tables of a matrix-shaper profile, once.
    static void makeDeepTables(const Data& data);
    std::shared_ptr<const Data> m_data;
};

#endif
