#ifndef TINTWISE_SAMPLE_SCREENPICKING_H
#define TINTWISE_SAMPLE_SCREENPICKING_H

#include "sampling/PickedColour.h"

#include <QByteArray>
#include <QRect>
#include <QString>

// How this session can pick from the screen: on X11 by grabbing the screens,
// on Wayland (where no program may read the screen) through the desktop
// portal, else not at all, with the reason for the command's tool tip.
enum class ScreenPickMethod { Grab, Portal, Unavailable };

struct ScreenPickSupport
{
    ScreenPickMethod method = ScreenPickMethod::Unavailable;
    QString reason;
};

ScreenPickSupport screenPickSupport(const QString& platformName, bool portalAvailable);

// How screen values are read: through the display profile the X display
// publishes, or as sRGB when it publishes none (or one that cannot be used:
// *problem then says why).
struct ScreenReading
{
    PixelReading reading;
    // "Screen: <profile description>" or "Screen (sRGB assumed)".
    QString colourSpace;
};

ScreenReading screenReading(const QByteArray& displayProfile, QString* problem = nullptr);

// Where a screen pick came from, as the page shows an area: "Screen 1203, 455, 5×5".
QString screenAreaText(const QRect& deviceArea);

#endif
