#ifndef TINTWISE_TABLES_COLOURENTRY_H
#define TINTWISE_TABLES_COLOURENTRY_H

#include "colour/ColourConversions.h"
#include "colour/ColourTypes.h"

#include <QString>

// One named colour as a value, copied out of a table or held by an undo
// command. lab is always computed from colour, never read from a file.
struct ColourEntry
{
    ColourEntry() = default;
    ColourEntry(const QString& entryName, const RgbColour& entryColour)
        : name(entryName), colour(entryColour), lab(rgbToLab(entryColour))
    {
    }

    QString name;
    RgbColour colour;
    LabColour lab;
};

#endif
