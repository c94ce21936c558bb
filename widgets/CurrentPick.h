#ifndef TINTWISE_WIDGETS_CURRENTPICK_H
#define TINTWISE_WIDGETS_CURRENTPICK_H

#include "colour/ColourTypes.h"

// Whether the Sample page holds a pick, as its change of pick says.
enum class PickPresence { Picked, None };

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
