#include "charts/LabPlotPainter.h"

#include "charts/ChartLabels.h"
#include "charts/PointSprites.h"
#include "colour/RadixSort.h"

#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LabPlotPainter", text);
}

// The floor's grid and the axes' reach, in L*a*b* units: a* and b* of sRGB
// colours stay within about -110..100.
constexpr double floorHalf = 100.0;
constexpr double axisHalf = 112.0;

void drawLine(QPainter* painter, const LabProjection& p, const LabColour& from, const LabColour& to)
{
    painter->drawLine(p.toPixel(from), p.toPixel(to));
}

// A depth as a key that sorts far points first: depths lie within a few
// hundred units of the centre.
std::uint32_t farFirstKey(double depth)
{
    const double scaled = (1024.0 - std::clamp(depth, -1023.0, 1023.0)) * 1000000.0;
    return std::uint32_t(scaled);
}

} // namespace

LabPlotPainter::LabPlotPainter()
{
    // Made once for every plot: it takes some milliseconds.
    static const GamutWireframe gamut = srgbGamutWireframe({15.0, 30.0, 45.0, 60.0, 75.0, 90.0}, 90, 12, 40);
    m_gamut = gamut;
}

void LabPlotPainter::renderRaster(QImage* image, const LabView& view, const ChartScene& scene)
{
    const QSizeF size = QSizeF(image->size()) / image->devicePixelRatio();
    const LabProjection projection(view, size);
    image->fill(ChartPalette::background);
    {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(m_font);
        paintBackdrop(&painter, projection);
    }
    {
        ImageDiscLayer layer(image);
        paintPoints(&layer, projection, view, size, scene);
    }
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_font);
    paintOverlay(&painter, projection, size, scene);
}

void LabPlotPainter::paintVector(QPainter* painter, const QSizeF& size, const LabView& view,
                                 const ChartScene& scene)
{
    const LabProjection projection(view, size);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(m_font);
    painter->fillRect(QRectF(QPointF(0, 0), size), ChartPalette::background);
    paintBackdrop(painter, projection);
    PainterDiscLayer layer(painter);
    paintPoints(&layer, projection, view, size, scene);
    paintOverlay(painter, projection, size, scene);
    painter->restore();
}

void LabPlotPainter::paintBackdrop(QPainter* painter, const LabProjection& p)
{
    // The floor at L* 0: a grid every 50 units.
    painter->setPen(QPen(ChartPalette::gridLine, 1.0));
    for (double t = -floorHalf; t <= floorHalf; t += 50.0) {
        drawLine(painter, p, {0.0, t, -floorHalf}, {0.0, t, floorHalf});
        drawLine(painter, p, {0.0, -floorHalf, t}, {0.0, floorHalf, t});
    }

    if (m_showGamut) {
        QColor wire(0x55, 0x55, 0x55, 110);
        painter->setPen(QPen(wire, 1.0));
        for (const QVector<LabColour>& ring : qAsConst(m_gamut.rings)) {
            QPolygonF polygon;
            for (const LabColour& lab : ring)
                polygon << p.toPixel(lab);
            painter->drawPolygon(polygon);
        }
        for (const QVector<LabColour>& line : qAsConst(m_gamut.meridians)) {
            QPolygonF polyline;
            for (const LabColour& lab : line)
                polyline << p.toPixel(lab);
            painter->drawPolyline(polyline);
        }
    }

    // The a* and b* axes with a tick every 25 units.
    painter->setPen(QPen(ChartPalette::axis, 1.4));
    drawLine(painter, p, {0.0, -axisHalf, 0.0}, {0.0, axisHalf, 0.0});
    drawLine(painter, p, {0.0, 0.0, -axisHalf}, {0.0, 0.0, axisHalf});
    for (double t = -100.0; t <= 100.0; t += 25.0) {
        if (t == 0.0)
            continue;
        drawLine(painter, p, {0.0, t, -2.5}, {0.0, t, 2.5});
        drawLine(painter, p, {0.0, -2.5, t}, {0.0, 2.5, t});
    }

    // The neutral axis, black at L* 0 to white at L* 100, with a tick every 10.
    const QPointF bottom = p.toPixel(0.0, 0.0, 0.0);
    const QPointF top = p.toPixel(100.0, 0.0, 0.0);
    painter->setPen(QPen(ChartPalette::axis, 5.0, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(bottom, top);
    QLinearGradient grey(bottom, top);
    grey.setColorAt(0.0, Qt::black);
    grey.setColorAt(1.0, Qt::white);
    painter->setPen(QPen(QBrush(grey), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(bottom, top);
    // Its ticks lie across the screen, whichever way the plot is turned.
    painter->setPen(QPen(ChartPalette::axis, 1.2));
    for (int L = 10; L <= 100; L += 10) {
        const QPointF at = p.toPixel(double(L), 0.0, 0.0);
        const double half = L % 20 == 0 ? 5.0 : 3.0;
        painter->drawLine(at - QPointF(half, 0.0), at + QPointF(half, 0.0));
    }
}

void LabPlotPainter::paintPoints(DiscLayer* layer, const LabProjection& p, const LabView& view, const QSizeF& size,
                                 const ChartScene& scene)
{
    m_drawn.clear();
    m_items.clear();
    if (!scene.points)
        return;
    const QVector<ChartPoint>& points = *scene.points;
    const int n = points.size();
    m_selected.assign(std::size_t(n), 0);
    for (int row : scene.selectedRows) {
        if (row >= 0 && row < n)
            m_selected[std::size_t(row)] = 1;
    }
    m_radius = chartPointRadius(n, size.width() * size.height() * 0.35, std::sqrt(view.zoom));

    m_items.reserve(std::size_t(n));
    for (int row = 0; row < n; ++row) {
        const LabColour& lab = points.at(row).lab;
        const QPointF at = p.toPixel(lab);
        // Points far outside the frame cost nothing more.
        if (at.x() < -20.0 || at.y() < -20.0 || at.x() > size.width() + 20.0 || at.y() > size.height() + 20.0)
            continue;
        m_items.push_back(Item{farFirstKey(p.depth(lab.L, lab.a, lab.b)), row, float(at.x()), float(at.y())});
    }
    radixSortByKey(m_items, [](const Item& item) { return item.key; });

    m_drawn.reserve(int(m_items.size()));
    const bool rim = m_radius >= discRimMinimumRadius;
    for (const Item& item : m_items) {
        if (m_selected[std::size_t(item.row)])
            continue;
        layer->disc(QPointF(item.x, item.y), m_radius, points.at(item.row).shown, rim);
        m_drawn.append(ScreenPoint{item.x, item.y, item.row});
    }
    // The selection on top, ringed dark and light so that it shows on any
    // colour, and never smaller than a disc with a rim.
    const double selectedRadius = std::max(m_radius, discRimMinimumRadius + 0.5);
    for (const Item& item : m_items) {
        if (!m_selected[std::size_t(item.row)])
            continue;
        const QPointF at(item.x, item.y);
        layer->disc(at, selectedRadius + 3.0, qRgb(0x10, 0x10, 0x10), false);
        layer->disc(at, selectedRadius + 1.8, qRgb(0xff, 0xff, 0xff), false);
        layer->disc(at, selectedRadius, points.at(item.row).shown, true);
        m_drawn.append(ScreenPoint{item.x, item.y, item.row});
    }
}

void LabPlotPainter::paintOverlay(QPainter* painter, const LabProjection& p, const QSizeF& size,
                                  const ChartScene& scene)
{
    LabelPlacer placer(painter, QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -2));

    if (scene.hasPick) {
        const QPointF at = p.toPixel(scene.pickLab);
        const double r = std::max(m_radius, 4.0) + 6.0;
        QPainterPath marker;
        marker.addEllipse(at, r, r);
        marker.moveTo(at.x() - r - 6.0, at.y());
        marker.lineTo(at.x() - r + 3.0, at.y());
        marker.moveTo(at.x() + r - 3.0, at.y());
        marker.lineTo(at.x() + r + 6.0, at.y());
        marker.moveTo(at.x(), at.y() - r - 6.0);
        marker.lineTo(at.x(), at.y() - r + 3.0);
        marker.moveTo(at.x(), at.y() + r - 3.0);
        marker.lineTo(at.x(), at.y() + r + 6.0);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Qt::black, 4.0));
        painter->drawPath(marker);
        painter->setPen(QPen(Qt::white, 2.0));
        painter->drawPath(marker);
        placer.reserve(QRectF(at.x() - r - 6.0, at.y() - r - 6.0, 2 * r + 12.0, 2 * r + 12.0));
        placer.place(tr("Current pick"), QPointF(at.x() + r + 6.0, at.y() - r), Qt::AlignLeft | Qt::AlignBottom);
    }

    // The caption first, so that nothing covers it.
    const QLocale locale;
    const int count = scene.points ? scene.points->size() : 0;
    QString caption = count == 1 ? tr("1 record") : tr("%1 records").arg(locale.toString(count));
    if (!scene.selectedRows.isEmpty())
        caption += tr(", %1 selected").arg(locale.toString(scene.selectedRows.size()));
    placer.place(caption, QPointF(6.0, 6.0), Qt::AlignLeft | Qt::AlignTop, 0.0);
    if (m_showGamut)
        placer.place(tr("Wireframe: the edge of the sRGB gamut"), QPointF(6.0, size.height() - 6.0),
                     Qt::AlignLeft | Qt::AlignBottom, 0.0);

    placeAxisLabels(&placer, p);
}

void LabPlotPainter::placeAxisLabels(LabelPlacer* placer, const LabProjection& p)
{
    auto distance = [](const QPointF& x, const QPointF& y) { return std::hypot(x.x() - y.x(), x.y() - y.y()); };
    const QLocale locale;

    // An axis seen end on shows no labels: they would pile up on one spot.
    const double lSpacing = distance(p.toPixel(0.0, 0.0, 0.0), p.toPixel(20.0, 0.0, 0.0));
    const double aSpacing = distance(p.toPixel(0.0, 0.0, 0.0), p.toPixel(0.0, 50.0, 0.0));
    const double bSpacing = distance(p.toPixel(0.0, 0.0, 0.0), p.toPixel(0.0, 0.0, 50.0));
    const double minimumSpacing = 24.0;

    // An axis's name just beyond its end, or beside the end where the frame
    // has no room beyond it.
    const QPointF origin = p.toPixel(0.0, 0.0, 0.0);
    auto placeName = [&](const QString& name, const QPointF& end) {
        const QPointF d = end - origin;
        const double length = std::hypot(d.x(), d.y());
        const QPointF beyond = length > 0.0 ? end + d * (20.0 / length) : end;
        if (!placer->place(name, beyond, Qt::AlignCenter, 0.0) &&
            !placer->place(name, end, Qt::AlignLeft | Qt::AlignVCenter, 6.0) &&
            !placer->place(name, end, Qt::AlignRight | Qt::AlignVCenter, 6.0))
            placer->place(name, end, Qt::AlignLeft | Qt::AlignTop, 3.0);
    };
    if (lSpacing >= minimumSpacing / 2.0)
        placeName(tr("L*"), p.toPixel(100.0, 0.0, 0.0));
    if (aSpacing >= minimumSpacing / 2.0)
        placeName(tr("a*"), p.toPixel(0.0, axisHalf, 0.0));
    if (bSpacing >= minimumSpacing / 2.0)
        placeName(tr("b*"), p.toPixel(0.0, 0.0, axisHalf));

    if (lSpacing >= minimumSpacing) {
        for (int L = 0; L <= 100; L += 20)
            placer->place(locale.toString(L), p.toPixel(double(L), 0.0, 0.0), Qt::AlignLeft | Qt::AlignVCenter, 7.0);
    }
    for (int t : {-100, -50, 50, 100}) {
        if (aSpacing >= minimumSpacing)
            placer->place(locale.toString(t), p.toPixel(0.0, double(t), 0.0), Qt::AlignHCenter | Qt::AlignTop, 5.0);
        if (bSpacing >= minimumSpacing)
            placer->place(locale.toString(t), p.toPixel(0.0, 0.0, double(t)), Qt::AlignLeft | Qt::AlignVCenter, 6.0);
    }
}
