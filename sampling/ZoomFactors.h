#ifndef TINTWISE_SAMPLING_ZOOMFACTORS_H
#define TINTWISE_SAMPLING_ZOOMFACTORS_H

// The fixed zoom steps of the image view, from 0.2 to 6.0.
constexpr int ZoomIndexCount = 16;
constexpr int ZoomIndexMinimum = 0;
constexpr int ZoomIndexMaximum = ZoomIndexCount - 1;
// The three zoom steps a view takes. They are the numbers of the main
// window's zoom commands, which pass them on unchanged.
enum ZoomStep { ZoomStepOut = 6, ZoomStepIn = 7, ZoomStepActualSize = 8 };

// Index 7 shows the image at actual size.
constexpr int ZoomIndexActualSize = 7;

// The factor of a zoom index; indexes outside 0..15 are clamped.
double factorForZoomIndex(int index);

// The image coordinate under widget coordinate c at factor f: c / f,
// truncated toward zero. Painting and picking share it, so the pixel under
// the cursor is the pixel sampled.
inline int imageCoordinate(int c, double f)
{
    return static_cast<int>(c / f);
}

#endif
