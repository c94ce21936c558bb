#include "sampling/ZoomFactors.h"

#include <algorithm>
#include <cmath>

namespace {

// Far below a device pixel, far above the error of a product of two doubles.
constexpr double wholePixelTolerance = 1e-6;

} // namespace

double factorForZoomIndex(int index)
{
    static const double factors[ZoomIndexCount] = {0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0,
                                                   1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
    return factors[std::clamp(index, ZoomIndexMinimum, ZoomIndexMaximum)];
}

QSize zoomedImageSize(const QSize& image, double f)
{
    return QSize(static_cast<int>(std::lround(image.width() * f)), static_cast<int>(std::lround(image.height() * f)));
}

int fitZoomIndex(const QSize& image, const QSize& view)
{
    if (image.isEmpty() || view.isEmpty())
        return ZoomIndexActualSize;
    for (int index = ZoomIndexMaximum; index > ZoomIndexMinimum; --index) {
        const QSize zoomed = zoomedImageSize(image, factorForZoomIndex(index));
        if (zoomed.width() <= view.width() && zoomed.height() <= view.height())
            return index;
    }
    return ZoomIndexMinimum;
}

int deviceCoordinate(double logical, double ratio)
{
    return static_cast<int>(std::floor(logical * ratio + wholePixelTolerance));
}

int widgetExtent(int device, double ratio)
{
    if (ratio == 1.0)
        return device;
    return static_cast<int>(std::ceil(device / ratio - wholePixelTolerance));
}

QSize widgetSize(const QSize& device, double ratio)
{
    return QSize(widgetExtent(device.width(), ratio), widgetExtent(device.height(), ratio));
}
