#ifndef TINTWISE_SAMPLE_SCREENSHOT_H
#define TINTWISE_SAMPLE_SCREENSHOT_H

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QVector>

// A still of every screen, in device pixels, with the place of each.
//
// Points are given in two kinds of coordinates. Device coordinates are the
// display's own pixels (on X11 the root window's, as xdotool and xwininfo
// give them). Logical coordinates are Qt's: on a screen scaled by a device
// pixel ratio r, a screen keeps its top left corner o, and the device point d
// is at o + (d - o) / r. A pick is always of device pixels, so that the
// colour taken is the one the display shows, whatever the scaling.
struct ScreenShot
{
    struct Screen
    {
        // Where the screen lies, in logical coordinates.
        QRect geometry;
        double ratio = 1.0;
        // The screen's pixels; its size is the screen's size in device pixels.
        QImage image;

        // Where the screen lies, in device coordinates.
        QRect deviceGeometry() const;
    };

    QVector<Screen> screens;

    // The screen holding device point d; -1 for none.
    int screenAtDevice(const QPoint& d) const;
    // The device pixel under logical point p (on the screen holding it), or
    // the nearest device pixel of the nearest screen when p lies off every
    // screen. Fractional logical positions (Qt 6) reach odd device pixels.
    QPoint devicePoint(const QPointF& p) const;
    // The logical point of the top left corner of device pixel d.
    QPointF logicalPoint(const QPoint& d) const;
    // d kept on the screens: moved to the nearest pixel of the nearest screen.
    QPoint clampedDevicePoint(const QPoint& d) const;

    // The pickSize x pickSize square of device pixels centred on d, clipped to
    // the screen holding d, in device coordinates; empty off every screen.
    QRect pickArea(const QPoint& d, int pickSize) const;
    // The pixels of a device area that lies on one screen (as pickArea gives).
    QImage pixels(const QRect& deviceArea) const;
};

// Grabs every screen of the application, as they are now.
ScreenShot grabScreens();

#endif
