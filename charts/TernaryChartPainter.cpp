#include "charts/TernaryChartPainter.h"

#include "charts/ChartLabels.h"
#include "charts/PointSprites.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("TernaryChartPainter", text);
}

// How many names of black records the list apart shows before "and n more".
constexpr int listedBlackNames = 6;

QPointF outward(const QPointF& from, const QPointF& centre, double length)
{
    const QPointF d = from - centre;
    const double norm = std::hypot(d.x(), d.y());
    return norm > 0.0 ? from + d * (length / norm) : from;
}

} // namespace

TernaryFrame TernaryChartPainter::frameFor(const QSizeF& size, const QFont& font)
{
    // Room for the tick labels and the corner names around the triangle,
    // and for the caption and the list of black records above it.
    const QFontMetricsF metrics(font);
    const double side = metrics.horizontalAdvance(QStringLiteral("100 %")) + 24.0;
    const double top = 2.6 * metrics.height() + 8.0;
    const double bottom = 2.4 * metrics.height() + 12.0;
    return TernaryFrame(QRectF(side, top, size.width() - 2 * side, size.height() - top - bottom));
}

void TernaryChartPainter::renderRaster(QImage* image, const ChartScene& scene)
{
    const QSizeF size = QSizeF(image->size()) / image->devicePixelRatio();
    const TernaryFrame frame = frameFor(size, m_font);
    image->fill(ChartPalette::background);
    {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(m_font);
        paintBackdrop(&painter, frame);
    }
    {
        ImageDiscLayer layer(image);
        paintPoints(&layer, frame, scene);
    }
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_font);
    paintOverlay(&painter, frame, size, scene);
}

void TernaryChartPainter::paintVector(QPainter* painter, const QSizeF& size, const ChartScene& scene)
{
    const TernaryFrame frame = frameFor(size, m_font);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(m_font);
    painter->fillRect(QRectF(QPointF(0, 0), size), ChartPalette::background);
    paintBackdrop(painter, frame);
    PainterDiscLayer layer(painter);
    paintPoints(&layer, frame, scene);
    paintOverlay(painter, frame, size, scene);
    painter->restore();
}

void TernaryChartPainter::paintBackdrop(QPainter* painter, const TernaryFrame& frame)
{
    const QPolygonF triangle({frame.redCorner(), frame.greenCorner(), frame.blueCorner()});
    painter->setPen(Qt::NoPen);
    painter->setBrush(ChartPalette::panel);
    painter->drawPolygon(triangle);

    // A line every tenth of each proportion, parallel to the edge opposite
    // that proportion's corner.
    painter->setPen(QPen(ChartPalette::lightGridLine, 1.0));
    const int n = ternaryGridDivisions;
    for (int k = 1; k < n; ++k) {
        const double t = double(k) / n;
        const double rest = 1.0 - t;
        painter->drawLine(frame.toPixel(TernaryProportions{t, rest, 0.0}), frame.toPixel(TernaryProportions{t, 0.0, rest}));
        painter->drawLine(frame.toPixel(TernaryProportions{rest, t, 0.0}), frame.toPixel(TernaryProportions{0.0, t, rest}));
        painter->drawLine(frame.toPixel(TernaryProportions{rest, 0.0, t}), frame.toPixel(TernaryProportions{0.0, rest, t}));
    }

    painter->setPen(QPen(ChartPalette::axis, 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(triangle);
}

void TernaryChartPainter::paintPoints(DiscLayer* layer, const TernaryFrame& frame, const ChartScene& scene)
{
    m_drawn.clear();
    if (!scene.points)
        return;
    const QVector<ChartPoint>& points = *scene.points;
    const int n = points.size();
    m_selected.assign(std::size_t(n), 0);
    for (int row : scene.selectedRows) {
        if (row >= 0 && row < n)
            m_selected[std::size_t(row)] = 1;
    }
    // The triangle holds the points: its area is side^2 sqrt(3) / 4.
    m_radius = chartPointRadius(n, frame.side() * frame.side() * 0.43);
    const bool rim = m_radius >= discRimMinimumRadius;
    m_drawn.reserve(n);
    for (int row = 0; row < n; ++row) {
        const ChartPoint& point = points.at(row);
        if (!point.placed || m_selected[std::size_t(row)])
            continue;
        const QPointF at = frame.toPixel(point.ternary);
        layer->disc(at, m_radius, point.shown, rim);
        m_drawn.append(ScreenPoint{float(at.x()), float(at.y()), row});
    }
    const double selectedRadius = std::max(m_radius, discRimMinimumRadius + 0.5);
    for (int row : scene.selectedRows) {
        if (row < 0 || row >= n || !points.at(row).placed)
            continue;
        const QPointF at = frame.toPixel(points.at(row).ternary);
        layer->disc(at, selectedRadius + 3.0, qRgb(0x10, 0x10, 0x10), false);
        layer->disc(at, selectedRadius + 1.8, qRgb(0xff, 0xff, 0xff), false);
        layer->disc(at, selectedRadius, points.at(row).shown, true);
        m_drawn.append(ScreenPoint{float(at.x()), float(at.y()), row});
    }
}

void TernaryChartPainter::paintOverlay(QPainter* painter, const TernaryFrame& frame, const QSizeF& size,
                                       const ChartScene& scene)
{
    LabelPlacer placer(painter, QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -2));
    const QLocale locale;
    const QFontMetricsF metrics(m_font);

    TernaryProportions pick;
    const bool pickPlaced = scene.hasPick && ternaryProportions(scene.pickRgb, &pick);
    if (pickPlaced) {
        const QPointF at = frame.toPixel(pick);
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

    // The caption, then the records the triangle cannot hold.
    const int count = scene.points ? scene.points->size() : 0;
    QStringList black;
    int blackCount = 0;
    if (scene.points) {
        for (const ChartPoint& point : *scene.points) {
            if (point.placed)
                continue;
            if (++blackCount <= listedBlackNames)
                black << point.name;
        }
    }
    QString caption = count == 1 ? tr("1 record") : tr("%1 records").arg(locale.toString(count));
    if (!scene.selectedRows.isEmpty())
        caption += tr(", %1 selected").arg(locale.toString(scene.selectedRows.size()));
    placer.place(caption, QPointF(6.0, 6.0), Qt::AlignLeft | Qt::AlignTop, 0.0);
    if (blackCount > 0 || (scene.hasPick && !pickPlaced)) {
        QStringList names = black;
        if (blackCount > listedBlackNames)
            names << tr("and %1 more").arg(locale.toString(blackCount - listedBlackNames));
        if (scene.hasPick && !pickPlaced)
            names << tr("the current pick");
        const QString text = tr("Black, with no place in the triangle: %1").arg(names.join(QStringLiteral(", ")));
        const QString shown = metrics.elidedText(text, Qt::ElideRight, size.width() - 20.0);
        placer.place(shown, QPointF(6.0, 8.0 + metrics.height()), Qt::AlignLeft | Qt::AlignTop, 0.0);
    }

    // The corners' names.
    QFont bold = m_font;
    bold.setBold(true);
    painter->setFont(bold);
    placer.place(tr("Red"), frame.redCorner(), Qt::AlignHCenter | Qt::AlignBottom, 6.0);
    placer.place(tr("Green"), frame.greenCorner(), Qt::AlignRight | Qt::AlignTop, 2.0);
    placer.place(tr("Blue"), frame.blueCorner(), Qt::AlignLeft | Qt::AlignTop, 2.0);
    painter->setFont(m_font);

    // Each edge carries the per cent of one proportion, rising towards its
    // corner: green up the left edge's foot, blue along the bottom, red up
    // the right edge. Every 20 % first, then the tenths between where they fit.
    const QPointF centre = frame.toPixel(TernaryProportions{1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0});
    const double gap = 5.0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 1; k < ternaryGridDivisions; ++k) {
            if ((k % 2 == 0) != (pass == 0))
                continue;
            const double t = double(k) / ternaryGridDivisions;
            const QString text = tr("%1 %").arg(locale.toString(k * 100 / ternaryGridDivisions));
            const QPointF green = frame.toPixel(TernaryProportions{1.0 - t, t, 0.0});
            const QPointF blue = frame.toPixel(TernaryProportions{0.0, 1.0 - t, t});
            const QPointF red = frame.toPixel(TernaryProportions{t, 0.0, 1.0 - t});
            placer.place(text, outward(green, centre, gap), Qt::AlignRight | Qt::AlignVCenter, 2.0);
            placer.place(text, blue + QPointF(0.0, gap), Qt::AlignHCenter | Qt::AlignTop, 0.0);
            placer.place(text, outward(red, centre, gap), Qt::AlignLeft | Qt::AlignVCenter, 2.0);
        }
    }

    // The edges' titles, below the bottom edge's labels.
    const QPointF bottomMiddle = (frame.greenCorner() + frame.blueCorner()) / 2.0;
    placer.place(tr("Edges: green % on the left, blue % along the base, red % on the right"),
                 bottomMiddle + QPointF(0.0, gap + metrics.height() + 6.0), Qt::AlignHCenter | Qt::AlignTop, 0.0);
}
