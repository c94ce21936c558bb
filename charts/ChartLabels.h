#ifndef TINTWISE_CHARTS_CHARTLABELS_H
#define TINTWISE_CHARTS_CHARTLABELS_H

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

// The look both charts share: a neutral grey ground, so that the colours
// are judged against no hue, with dark lines and text.
namespace ChartPalette {
const QColor background(0xcf, 0xcf, 0xcf);
const QColor panel(0xdc, 0xdc, 0xdc);
const QColor gridLine(0xb4, 0xb4, 0xb4);
const QColor lightGridLine(0xee, 0xee, 0xee);
const QColor axis(0x3a, 0x3a, 0x3a);
const QColor text(0x1e, 0x1e, 0x1e);
} // namespace ChartPalette

// Puts text labels on a chart so that none covers another: a label whose
// box would overlap one already placed, or leave the bounds, is left out.
// Labels asked for first win, so the important ones are asked for first.
// Each label sits on a faint box of the ground's colour, so that it reads
// over lines and points.
class LabelPlacer
{
public:
    LabelPlacer(QPainter* painter, const QRectF& bounds);

    // anchor is the point the label belongs to; alignment says which side
    // of the box touches it (Qt::AlignLeft: the box starts at the anchor,
    // to its right; Qt::AlignBottom: the box ends at the anchor, above it).
    // gap pixels lie between anchor and box. False when the label was left out.
    bool place(const QString& text, const QPointF& anchor, Qt::Alignment alignment, double gap = 4.0);
    // Keeps labels off an area drawn by other means (a legend).
    void reserve(const QRectF& area) { m_placed.append(area); }
    const QVector<QRectF>& placed() const { return m_placed; }

private:
    QPainter* m_painter;
    QRectF m_bounds;
    QVector<QRectF> m_placed;
};

// The box place() would give a label of size at anchor.
QRectF labelBox(const QSizeF& size, const QPointF& anchor, Qt::Alignment alignment, double gap);

#endif
