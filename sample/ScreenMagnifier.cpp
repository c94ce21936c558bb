#include "sample/ScreenMagnifier.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int captionHeight = 38;
constexpr int frame = 2;
constexpr int gap = 24;

} // namespace

int nextMagnifierZoom(int zoom, int steps)
{
    static const int zooms[] = {4, 6, 8, 12, 16, 24};
    int index = 0;
    while (index + 1 < int(sizeof zooms / sizeof zooms[0]) && zooms[index] < zoom)
        ++index;
    index = std::clamp(index + steps, 0, int(sizeof zooms / sizeof zooms[0]) - 1);
    return zooms[index];
}

QSize magnifierSize(int zoom)
{
    const int side = magnifierPixels * zoom + 2 * frame;
    return QSize(std::max(side, 240), side + captionHeight);
}

QRect magnifierPlace(const QPoint& pointer, const QSize& size, const QRect& area)
{
    int x = pointer.x() + gap;
    int y = pointer.y() + gap;
    if (x + size.width() > area.right() + 1)
        x = pointer.x() - gap - size.width();
    if (y + size.height() > area.bottom() + 1)
        y = pointer.y() - gap - size.height();
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
}

void paintMagnifier(QPainter& painter, const QRect& target, const QImage& image, const QPoint& centre, int zoom,
                    int pickSize, const QString& caption)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int side = magnifierPixels * zoom;
    const QRect pixelsRect(target.left() + (target.width() - side) / 2, target.top() + frame, side, side);
    painter.fillRect(target, QColor(32, 32, 32));

    // The pixels, each a square of zoom x zoom.
    const int half = magnifierPixels / 2;
    for (int row = 0; row < magnifierPixels; ++row) {
        for (int column = 0; column < magnifierPixels; ++column) {
            const QPoint source(centre.x() - half + column, centre.y() - half + row);
            const QColor colour = image.rect().contains(source) ? QColor(image.pixel(source)) : QColor(64, 64, 64);
            painter.fillRect(pixelsRect.left() + column * zoom, pixelsRect.top() + row * zoom, zoom, zoom, colour);
        }
    }
    // The grid between the pixels, light enough on dark and dark on light.
    painter.setPen(QColor(128, 128, 128, 90));
    for (int i = 1; i < magnifierPixels; ++i) {
        painter.drawLine(pixelsRect.left() + i * zoom, pixelsRect.top(), pixelsRect.left() + i * zoom,
                         pixelsRect.bottom());
        painter.drawLine(pixelsRect.left(), pixelsRect.top() + i * zoom, pixelsRect.right(),
                         pixelsRect.top() + i * zoom);
    }
    // The pick square: black inside white, seen on every colour.
    const int k = (std::max(pickSize, 1) - 1) / 2;
    const QRect pick(pixelsRect.left() + (half - k) * zoom, pixelsRect.top() + (half - k) * zoom,
                     std::max(pickSize, 1) * zoom, std::max(pickSize, 1) * zoom);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(pick.adjusted(-2, -2, 1, 1));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(pick.adjusted(-1, -1, 0, 0));

    painter.setPen(QColor(240, 240, 240));
    const QRect captionRect(target.left() + 6, pixelsRect.bottom() + 1, target.width() - 12,
                            target.bottom() - pixelsRect.bottom());
    painter.drawText(captionRect, Qt::AlignCenter | Qt::TextWordWrap, caption);
    painter.restore();
}
