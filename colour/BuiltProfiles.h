#ifndef TINTWISE_COLOUR_BUILTPROFILES_H
#define TINTWISE_COLOUR_BUILTPROFILES_H

#include <QByteArray>
#include <QString>

// ICC profiles made with Little CMS (cmsCreateRGBProfile) for images that
// name their colour space without embedding a profile. Each is the bytes of
// an ICC file whose description is the space's name.

// Adobe RGB (1998): its published primaries, D65 white and gamma 563/256
// (Adobe RGB (1998) Color Image Encoding, 2005, 4.3.1.2 and 4.3.4).
QByteArray adobeRgbProfile();

// A PNG's cHRM chromaticities (white, red, green, blue as x, y) with its gAMA
// encoding exponent: the decoding curve is the power 1 / fileGamma (PNG
// specification, 3rd edition, 11.3.3.2 and 12.2). Empty for chromaticities
// that give no profile (a white of y = 0, primaries on one line).
QByteArray chromaticityProfile(const double chromaticities[8], double fileGamma, const QString& description);

// The profile an ITU-T H.273 colour description (PNG cICP, HEIF and AVIF
// nclx) means, for the standard dynamic range transfers: BT.709 / BT.601 /
// BT.2020 (the BT.709 curve, BT.709-6 table 1 item 1.2, inverted), sRGB
// (IEC 61966-2-1), linear, and gamma 2.2 and 2.8; the primaries of BT.709
// (sRGB), BT.2020, DCI-P3 (SMPTE RP 431-2, DCI white), Display P3 (SMPTE EG
// 432-1, D65) and BT.601 (525 and 625 lines). Empty, with *problem saying
// why, for PQ and HLG (HDR, not converted) or codes it does not know;
// unspecified primaries or transfer (2) are BT.709's and sRGB's. *name is
// the space's name as users know it ("Display P3", "BT.2020").
QByteArray cicpProfile(int primaries, int transfer, QString* name, QString* problem);

#endif
