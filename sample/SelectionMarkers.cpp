#include "sample/SelectionMarkers.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace {

// A one-pixel frame on exactly the pixels of rect's border, each pixel
// painted once, so that exclusive or inverts every one of them.
void drawFrame(QPainter& painter, const QRect& rect)
{
    if (rect.width() < 1 || rect.height() < 1)
        return;
    const QBrush white(Qt::white);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), white);
    if (rect.height() > 1)
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), white);
    if (rect.height() > 2) {
        painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), white);
        if (rect.width() > 1)
            painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), white);
    }
}

// One side pair of the frame just around the sampled span [start, end] of
// an image extent pixels long: one pixel outside the span. Where the outer
// frame would leave the image, at either end, the pair moves inside by the
// same amount on both sides, so that the outer frame fits and stays centred
// on the span; a span too short for that gets a frame of one line.
void innerSpan(int start, int end, int extent, int& first, int& last)
{
    const bool atStart = start <= 1;
    if (atStart) {
        first = 1;
        last = end + start - 1;
    } else {
        first = start - 1;
        last = end + 1;
    }
    if (last > extent - 2) {
        const int shift = last - (extent - 2);
        last = extent - 2;
        if (!atStart)
            first += shift;
    }
    if (last < first) {
        if (atStart)
            last = first;
        else
            first = last;
    }
}

QRect innerFrame(const QRect& sampled, int width, int height)
{
    int left = 0, right = 0, top = 0, bottom = 0;
    innerSpan(sampled.left(), sampled.right(), width, left, right);
    innerSpan(sampled.top(), sampled.bottom(), height, top, bottom);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void paintSelectionMarkers(QImage& image, const QList<QRect>& rectangles)
{
    if (image.isNull() || rectangles.isEmpty())
        return;
    const int width = image.width();
    const int height = image.height();

    QPainter painter(&image);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    QFont font = painter.font();
    font.setPixelSize(16);
    // Unsmoothed glyphs, so that every covered pixel is inverted exactly.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);

    for (int i = 1; i <= rectangles.size(); ++i) {
        const QRect inner = innerFrame(rectangles.at(i - 1), width, height);
        const QRect outer = inner.adjusted(-1, -1, 1, 1);
        drawFrame(painter, inner);
        drawFrame(painter, outer);

        const QString label = QCoreApplication::translate("CImageWidget", "%1").arg(i);
        const bool onRight = outer.right() + 1 < width / 2;
        const QRect box(onRight ? outer.right() + 3 : outer.left() - 2, outer.top(), outer.width(),
                        outer.height());
        QRect bounds = painter.boundingRect(box, Qt::AlignLeft | Qt::AlignVCenter, label);
        if (!onRight)
            bounds.translate(-bounds.width(), 0);
        painter.drawText(bounds, Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}
