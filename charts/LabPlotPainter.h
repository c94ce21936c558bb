#ifndef TINTWISE_CHARTS_LABPLOTPAINTER_H
#define TINTWISE_CHARTS_LABPLOTPAINTER_H

#include "charts/ChartPoint.h"
#include "charts/LabView.h"
#include "charts/SrgbGamutOutline.h"

#include <QFont>
#include <QSizeF>
#include <QVector>

#include <cstdint>
#include <vector>

class DiscLayer;
class LabelPlacer;
class QImage;
class QPainter;

// Draws the 3D L*a*b* plot: the floor at L* 0 with the a* and b* axes, the
// neutral L* axis from black to white, the edge of the sRGB gamut as a
// wireframe, every record as a disc in its own colour (far ones first, so
// near ones cover them), the selected records ringed on top, the current
// pick marked, and the labels. Needs no widget: the screen gets a raster
// frame, SVG and the printer the same picture as vector shapes.
class LabPlotPainter
{
public:
    LabPlotPainter();

    void setShowGamut(bool show) { m_showGamut = show; }
    bool showGamut() const { return m_showGamut; }
    void setFont(const QFont& font) { m_font = font; }

    // Draws into image (its devicePixelRatio honoured), for the screen.
    void renderRaster(QImage* image, const LabView& view, const ChartScene& scene);
    // Draws on painter over size (for SVG and printing): each point an ellipse.
    void paintVector(QPainter* painter, const QSizeF& size, const LabView& view, const ChartScene& scene);

    // The last frame's points in drawing order, and their radius.
    const QVector<ScreenPoint>& screenPoints() const { return m_drawn; }
    double pointRadius() const { return m_radius; }

private:
    void paintBackdrop(QPainter* painter, const LabProjection& projection);
    void paintPoints(DiscLayer* layer, const LabProjection& projection, const LabView& view, const QSizeF& size,
                     const ChartScene& scene);
    void paintOverlay(QPainter* painter, const LabProjection& projection, const QSizeF& size,
                      const ChartScene& scene);
    void placeAxisLabels(LabelPlacer* placer, const LabProjection& projection);

    GamutWireframe m_gamut;
    bool m_showGamut = true;
    QFont m_font;
    double m_radius = 0.0;
    QVector<ScreenPoint> m_drawn;
    // Reused from frame to frame: the points to draw with their depth keys.
    struct Item
    {
        std::uint32_t key;
        int row;
        float x;
        float y;
    };
    std::vector<Item> m_items;
    std::vector<char> m_selected;
};

#endif
