#include "sample/SelectionMarkers.h"

#include "sample/CMultipleSelect.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace {

// A one-pixel frame on exactly the pixels of rect's border, each pixel
// painted once, so that exclusive or inverts every one of them.
void drawFrame(QPainter& painter, const QRect& rect)
{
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

// The frame just around the sampled pixels; at the left or top edge it moves
// inside by the same amount on both sides, so that the outer frame fits.
QRect innerFrame(const QRect& sampled, int width, int height)
{
    QRect inner;
    if (sampled.left() <= 1) {
        inner.setLeft(1);
        inner.setRight(sampled.right() + sampled.left() - 1);
    } else {
        inner.setLeft(sampled.left() - 1);
        inner.setRight(sampled.right() + 1);
    }
    if (sampled.top() <= 1) {
        inner.setTop(1);
        inner.setBottom(sampled.bottom() + sampled.top() - 1);
    } else {
        inner.setTop(sampled.top() - 1);
        inner.setBottom(sampled.bottom() + 1);
    }
    if (width - 3 < inner.width() - 2)
        inner.setRight(width - 3);
    if (height - 3 < inner.height() - 2)
        inner.setBottom(height - 3);
    return inner;
}

} // namespace

void paintSelectionMarkers(QImage& image, const CMultipleSelect* items)
{
    if (image.isNull() || !items)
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

    for (int i = 1; i <= MultipleSelectionMaximum; ++i) {
        const CMultipleSelect& item = items[i - 1];
        if (!item.used)
            continue;
        const QRect inner = innerFrame(item.rectangle, width, height);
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
