#include "charts/ChartPoint.h"

#include <QColor>

#include <algorithm>
#include <cmath>

ChartPoint chartPointFor(const QString& name, const RgbColour& rgb, const LabColour& lab)
{
    ChartPoint point;
    point.name = name;
    point.rgb = rgb;
    point.lab = lab;
    // Held to 0..1 as the grid's swatch shows it; QColor would refuse 1.5.
    auto channel = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    point.shown = QColor::fromRgbF(channel(rgb.r), channel(rgb.g), channel(rgb.b)).rgb();
    TernaryProportions proportions;
    point.placed = ternaryProportions(rgb, &proportions);
    if (point.placed)
        point.ternary = ternaryUnitPoint(proportions);
    return point;
}

int frontPointAt(const QVector<ScreenPoint>& drawn, const QPointF& position, double radius)
{
    const double limit = radius * radius;
    for (int i = drawn.size() - 1; i >= 0; --i) {
        const double dx = drawn.at(i).x - position.x();
        const double dy = drawn.at(i).y - position.y();
        if (dx * dx + dy * dy <= limit)
            return drawn.at(i).row;
    }
    return -1;
}

double chartPointRadius(qint64 count, double area, double growth)
{
    if (count <= 0 || !(area > 0.0))
        return 7.0;
    // About a fifth of the area each point would have to itself, as a disc.
    const double share = std::sqrt(area / double(count));
    return std::clamp(0.45 * share, 1.2, 7.0) * std::clamp(growth, 1.0, 2.0);
}
