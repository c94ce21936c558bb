#include "sampling/ZoomFactors.h"

#include <algorithm>

double factorForZoomIndex(int index)
{
    static const double factors[ZoomIndexCount] = {0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0,
                                                   1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
    return factors[std::clamp(index, ZoomIndexMinimum, ZoomIndexMaximum)];
}
