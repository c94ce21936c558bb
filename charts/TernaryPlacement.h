#ifndef TINTWISE_CHARTS_TERNARYPLACEMENT_H
#define TINTWISE_CHARTS_TERNARYPLACEMENT_H

#include "colour/ColourTypes.h"

#include <QPointF>
#include <QRectF>

// A colour's r : g : b proportions, summing to 1.
struct TernaryProportions
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

// r / (r + g + b) and so on (Maxwell's colour triangle). A component below
// 0 (a hand-edited table may hold one) counts as 0, so every colour lies on
// or inside the triangle. False for black, which has no proportions.
bool ternaryProportions(const RgbColour& colour, TernaryProportions* proportions);

// The triangle of side 1, y downwards: red at the top (0.5, 0), green at the
// bottom left (0, sqrt(3)/2), blue at the bottom right (1, sqrt(3)/2), so
// that the hues run anticlockwise as on a colour wheel. A colour sits at the
// mean of the corners weighted by its proportions.
QPointF ternaryUnitPoint(const TernaryProportions& proportions);

// The triangle's place in a widget: the largest equilateral triangle inside
// area, centred in it.
class TernaryFrame
{
public:
    explicit TernaryFrame(const QRectF& area);

    QPointF toPixel(const QPointF& unitPoint) const { return m_origin + unitPoint * m_side; }
    QPointF toPixel(const TernaryProportions& proportions) const { return toPixel(ternaryUnitPoint(proportions)); }
    QPointF redCorner() const { return toPixel(TernaryProportions{1.0, 0.0, 0.0}); }
    QPointF greenCorner() const { return toPixel(TernaryProportions{0.0, 1.0, 0.0}); }
    QPointF blueCorner() const { return toPixel(TernaryProportions{0.0, 0.0, 1.0}); }
    double side() const { return m_side; }

private:
    QPointF m_origin;
    double m_side = 0.0;
};

#endif
