#ifndef TINTWISE_COLOUR_COLOURMETATYPES_H
#define TINTWISE_COLOUR_COLOURMETATYPES_H

#include "colour/ColourTypes.h"

#include <QMetaType>

// The colour values as Qt types, for signals, QVariant and test data. Apart
// from ColourTypes.h, whose vector kernels build without Qt.
Q_DECLARE_METATYPE(RgbColour)
Q_DECLARE_METATYPE(LabColour)

#endif
