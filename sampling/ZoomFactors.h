#ifndef TINTWISE_SAMPLING_ZOOMFACTORS_H
#define TINTWISE_SAMPLING_ZOOMFACTORS_H

#include <QSize>

// The fixed zoom steps of the image view, from 0.2 to 6.0.
constexpr int ZoomIndexCount = 16;
constexpr int ZoomIndexMinimum = 0;
constexpr int ZoomIndexMaximum = ZoomIndexCount - 1;
// The zoom steps a view takes. The first three are the numbers of the main
// window's zoom commands, which pass them on unchanged.
enum ZoomStep { ZoomStepOut = 6, ZoomStepIn = 7, ZoomStepActualSize = 8, ZoomStepFit = 22 };

// Index 7 shows the image at actual size: one image pixel on one pixel of
// the screen (a device pixel, whatever the screen's scale).
constexpr int ZoomIndexActualSize = 7;

// The factor of a zoom index; indexes outside 0..15 are clamped.
double factorForZoomIndex(int index);

// The device pixels image (in image pixels) takes at factor f, each side
// rounded to the nearest pixel.
QSize zoomedImageSize(const QSize& image, double f);

// The largest zoom index at which image shows whole in a view of view device
// pixels; the smallest index when even that one is too large, and actual
// size for an empty image or view.
int fitZoomIndex(const QSize& image, const QSize& view);

// The image coordinate under device coordinate c at factor f: c / f,
// truncated toward zero. Painting and picking share it, so the pixel under
// the cursor is the pixel sampled.
inline int imageCoordinate(int c, double f)
{
    return static_cast<int>(c / f);
}

// The device pixel that widget coordinate logical (with the fraction a
// scaled screen gives) lies in, on a screen of the given device pixel
// ratio. A position that is a whole device pixel in floating point (1 / 1.5
// * 1.5) stays that pixel rather than the one before.
int deviceCoordinate(double logical, double ratio);

// The widget extent that holds device device pixels at ratio (rounded up, so
// that the last, partly covered widget pixel shows the image's last pixels).
int widgetExtent(int device, double ratio);

// The widget size that holds a device size.
QSize widgetSize(const QSize& device, double ratio);

#endif
