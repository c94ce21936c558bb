#include "charts/ChartLabels.h"

#include <QFontMetricsF>
#include <QPainter>

QRectF labelBox(const QSizeF& size, const QPointF& anchor, Qt::Alignment alignment, double gap)
{
    double x = anchor.x() - size.width() / 2.0;
    double y = anchor.y() - size.height() / 2.0;
    if (alignment & Qt::AlignLeft)
        x = anchor.x() + gap;
    else if (alignment & Qt::AlignRight)
        x = anchor.x() - gap - size.width();
    if (alignment & Qt::AlignTop)
        y = anchor.y() + gap;
    else if (alignment & Qt::AlignBottom)
        y = anchor.y() - gap - size.height();
    return QRectF(QPointF(x, y), size);
}

LabelPlacer::LabelPlacer(QPainter* painter, const QRectF& bounds) : m_painter(painter), m_bounds(bounds) {}

bool LabelPlacer::place(const QString& text, const QPointF& anchor, Qt::Alignment alignment, double gap)
{
    const QFontMetricsF metrics(m_painter->font());
    const double padding = 2.0;
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * padding, metrics.height());
    const QRectF box = labelBox(size, anchor, alignment, gap);
    if (!m_bounds.contains(box))
        return false;
    for (const QRectF& other : qAsConst(m_placed)) {
        if (other.intersects(box))
            return false;
    }
    m_placed.append(box);
    m_painter->save();
    m_painter->setPen(Qt::NoPen);
    QColor ground = ChartPalette::background;
    ground.setAlpha(200);
    m_painter->setBrush(ground);
    m_painter->drawRoundedRect(box, 3.0, 3.0);
    m_painter->setPen(ChartPalette::text);
    m_painter->drawText(box, Qt::AlignCenter, text);
    m_painter->restore();
    return true;
}
