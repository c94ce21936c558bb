#ifndef TINTWISE_WIDGETS_CURRENTPICK_H
#define TINTWISE_WIDGETS_CURRENTPICK_H

#include "colour/ColourTypes.h"

// The Sample page's current pick as the window hands it to the dialogs and
// lists that offer it (a value to use, a colour to sort by); none when
// nothing is picked.
struct CurrentPick
{
    bool none = true;
    RgbColour srgb;
    LabColour lab;
};

#endif
