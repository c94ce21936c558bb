#ifndef TINTWISE_CHARTS_TERNARYCHARTPAINTER_H
#define TINTWISE_CHARTS_TERNARYCHARTPAINTER_H

#include "charts/ChartPoint.h"
#include "charts/TernaryPlacement.h"

#include <QFont>
#include <QSizeF>
#include <QVector>

#include <vector>

class DiscLayer;
class LabelPlacer;
class QImage;
class QPainter;

// Draws the ternary chart (Maxwell's triangle): red, green and blue at the
// corners, a grid line every tenth with the edges labelled in per cent,
// every record with proportions as a disc in its own colour, the selected
// records ringed on top, the current pick marked, and the black records,
// which have no place in the triangle, listed apart. Needs no widget.
class TernaryChartPainter
{
public:
    void setFont(const QFont& font) { m_font = font; }

    void renderRaster(QImage* image, const ChartScene& scene);
    void paintVector(QPainter* painter, const QSizeF& size, const ChartScene& scene);

    // Where the triangle lies in a chart of size.
    static TernaryFrame frameFor(const QSizeF& size, const QFont& font);

    const QVector<ScreenPoint>& screenPoints() const { return m_drawn; }
    double pointRadius() const { return m_radius; }

private:
    void paintBackdrop(QPainter* painter, const TernaryFrame& frame);
    void paintPoints(DiscLayer* layer, const TernaryFrame& frame, const ChartScene& scene);
    void paintOverlay(QPainter* painter, const TernaryFrame& frame, const QSizeF& size, const ChartScene& scene);

    QFont m_font;
    double m_radius = 0.0;
    QVector<ScreenPoint> m_drawn;
    std::vector<char> m_selected;
};

#endif
