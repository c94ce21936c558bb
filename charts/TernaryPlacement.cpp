#include "charts/TernaryPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

const double triangleHeight = std::sqrt(3.0) / 2.0;

} // namespace

bool ternaryProportions(const RgbColour& colour, TernaryProportions* proportions)
{
    // A NaN counts as 0 as well (max(NaN, 0) is 0 only in this order).
    const double r = std::max(0.0, colour.r);
    const double g = std::max(0.0, colour.g);
    const double b = std::max(0.0, colour.b);
    const double sum = r + g + b;
    if (!(sum > 0.0) || !std::isfinite(sum))
        return false;
    proportions->red = r / sum;
    proportions->green = g / sum;
    proportions->blue = b / sum;
    return true;
}

QPointF ternaryUnitPoint(const TernaryProportions& p)
{
    // red (0.5, 0) + green (0, h) + blue (1, h), weighted.
    return QPointF(0.5 * p.red + p.blue, triangleHeight * (p.green + p.blue));
}

TernaryFrame::TernaryFrame(const QRectF& area)
{
    m_side = std::max(0.0, std::min(area.width(), area.height() / triangleHeight));
    const double height = m_side * triangleHeight;
    m_origin = QPointF(area.left() + (area.width() - m_side) / 2.0, area.top() + (area.height() - height) / 2.0);
}
