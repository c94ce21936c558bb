#ifndef TINTWISE_TABLES_COLOURENTRY_H
#define TINTWISE_TABLES_COLOURENTRY_H

#include "colour/ColourConversions.h"
#include "colour/ColourTypes.h"

#include <QString>

// One named colour. lab is always computed from colour, never read from a file.
struct ColourEntry
{
    ColourEntry(const QString& entryName, const RgbColour& entryColour)
        : name(entryName), colour(entryColour), lab(rgbToLab(entryColour))
    {
    }

    QString name;
    RgbColour colour;
    LabColour lab;
};

#endif
