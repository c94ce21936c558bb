#ifndef TINTWISE_COLOUR_COLOURSPACENAME_H
#define TINTWISE_COLOUR_COLOURSPACENAME_H

#include "colour/ColourTypes.h"

#include <QString>

// The name a user knows a colour space by, made from a profile's own
// description: vendors' decorations are dropped ("DisplayP3 color profile"
// is "Display P3", "sRGB IEC61966-2.1" is "sRGB", "Coated FOGRA39 (ISO
// 12647-2:2004)" is "Coated FOGRA39"), a CMYK space is prefixed "CMYK: " and
// a grey one reads "Grey (Gamma 2.2)". An empty description gives the
// model's plain name ("RGB", "Grey", "CMYK").
QString colourSpaceDisplayName(const QString& description, ColourModel model);

#endif
