#ifndef TINTWISE_APP_COLOURSETTINGSWRAPPERS_H
#define TINTWISE_APP_COLOURSETTINGSWRAPPERS_H

#include "colour/ColourFormat.h"

#include <QString>

// The colour core takes settings as parameters; these are the program-facing
// forms that read them from the settings object.

// RGB texts in the current "Colour/rgbFormat".
ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal);
// The file of a library table in the current "ColourLibrary/directory".
QString libraryTablePath(const QString& name);

#endif
