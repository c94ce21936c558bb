#include "sampling/SelectionMarkers.h"

#include "sampling/ZoomFactors.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A light line inside a dark one, and numbers light with a dark edge: on any
// colour one of the two stands out. (Exclusive or alone turns mid grey 128
// into 127, which no eye tells apart.)
const QColor lightLine(255, 255, 255);
const QColor darkLine(0, 0, 0);

// A one-pixel frame on exactly the pixels of rect's border.
void drawFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    if (rect.width() < 1 || rect.height() < 1)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    if (rect.height() > 1)
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    if (rect.height() > 2) {
        painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), colour);
        if (rect.width() > 1)
            painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), colour);
    }
}

// The number beside a frame: light glyphs inside a one-pixel dark edge.
void drawLabel(QPainter& painter, const QRect& bounds, const QString& label)
{
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    painter.setPen(darkLine);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                painter.drawText(bounds.translated(dx, dy), alignment, label);
    painter.setPen(lightLine);
    painter.drawText(bounds, alignment, label);
}

// bounds moved, as little as it takes, to lie with its edge of one pixel
// inside an image of width x height pixels (as far as it fits).
QRect keptInside(QRect bounds, int width, int height)
{
    const QRect edged = bounds.adjusted(-1, -1, 1, 1);
    int dx = 0, dy = 0;
    if (edged.right() > width - 1)
        dx = width - 1 - edged.right();
    if (edged.left() + dx < 0)
        dx = -edged.left();
    if (edged.bottom() > height - 1)
        dy = height - 1 - edged.bottom();
    if (edged.top() + dy < 0)
        dy = -edged.top();
    return bounds.translated(dx, dy);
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

// The outer edge of the dark line around inner, with lines lineWidth thick.
QRect outerFrame(const QRect& inner, int lineWidth)
{
    const int grow = 2 * lineWidth - 1;
    return inner.adjusted(-grow, -grow, grow, grow);
}

// The first widget coordinate that shows image coordinate x at factor f.
int firstWidgetCoordinate(int x, double f)
{
    int c = static_cast<int>(std::floor(x * f));
    while (imageCoordinate(c, f) < x)
        ++c;
    while (c > 0 && imageCoordinate(c - 1, f) >= x)
        --c;
    return c;
}

} // namespace

QRect zoomedRect(const QRect& rect, double f)
{
    const int left = firstWidgetCoordinate(rect.left(), f);
    const int top = firstWidgetCoordinate(rect.top(), f);
    const int right = std::max(left, firstWidgetCoordinate(rect.right() + 1, f) - 1);
    const int bottom = std::max(top, firstWidgetCoordinate(rect.bottom() + 1, f) - 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int selectionLineWidth(double scale)
{
    return std::max(1, static_cast<int>(std::lround(scale)));
}

QFont selectionLabelFont(const QFont& base, double scale)
{
    QFont font = base;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(16 * scale))));
    // Unsmoothed glyphs, so that the dark edge closes around every pixel.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QList<QRect> selectionLabelBoxes(const QFont& font, const QSize& area, const QList<QRect>& rectangles, int lineWidth)
{
    QList<QRect> boxes;
    if (area.isEmpty())
        return boxes;
    const int width = area.width();
    const int height = area.height();
    const QFontMetrics metrics(font);

    QList<QRect> frames;
    for (const QRect& sampled : rectangles)
        frames.append(outerFrame(innerFrame(sampled, width, height), lineWidth));

    // Each number with its dark edge, as placed so far: a later number keeps
    // off them, and off every frame where it can.
    QList<QRect> taken;
    const auto collides = [](const QRect& edged, const QList<QRect>& others) {
        return std::any_of(others.cbegin(), others.cend(), [&](const QRect& o) { return o.intersects(edged); });
    };

    for (int i = 1; i <= frames.size(); ++i) {
        const QRect& outer = frames.at(i - 1);
        const QString label = QCoreApplication::translate("CImageWidget", "%1").arg(i);
        // Two pixel columns between the frame and the label's dark edge.
        const bool onRight = outer.right() + 1 < width / 2;
        const QRect box(onRight ? outer.right() + 4 : outer.left() - 3, outer.top(), outer.width(), outer.height());
        QRect bounds = metrics.boundingRect(box, Qt::AlignLeft | Qt::AlignVCenter, label);
        if (!onRight)
            bounds.translate(-bounds.width(), 0);

        // Where the frames of a zoomed-out image lie close together, the
        // numbers beside them would cover each other: the number then takes
        // the nearest free place around its frame (its other side, above or
        // below, or further out in rows and columns of numbers).
        const int columnStep = bounds.width() + 3;
        const int rowStep = bounds.height() + 2;
        const int otherSide = onRight ? -(outer.width() + bounds.width() + 6) : outer.width() + bounds.width() + 6;
        const int centred = outer.left() + (outer.width() - bounds.width()) / 2 - bounds.left();
        const int above = outer.top() - 3 - bounds.height() - bounds.top();
        const int below = outer.bottom() + 4 - bounds.top();
        QList<QPoint> offsets{QPoint(0, 0), QPoint(otherSide, 0), QPoint(centred, above), QPoint(centred, below)};
        QList<QPoint> further;
        for (int row = -8; row <= 8; ++row)
            for (int column = -3; column <= 3; ++column)
                for (const int side : {0, otherSide}) {
                    // Positive columns lead away from the frame.
                    const int outward = (side == 0) == onRight ? 1 : -1;
                    further << QPoint(side + column * columnStep * outward, row * rowStep);
                }
        std::stable_sort(further.begin(), further.end(),
                         [](const QPoint& a, const QPoint& b) { return a.manhattanLength() < b.manhattanLength(); });
        offsets << further;

        QRect chosen;
        for (const bool avoidFrames : {true, false}) {
            for (const QPoint& offset : qAsConst(offsets)) {
                const QRect inside = keptInside(bounds.translated(offset), width, height);
                const QRect edged = inside.adjusted(-1, -1, 1, 1);
                if (collides(edged, taken) || (avoidFrames && collides(edged, frames)))
                    continue;
                chosen = inside;
                break;
            }
            if (!chosen.isNull())
                break;
        }
        // With no free place at all, the number is left out rather than
        // drawn over another one, where neither could be read.
        boxes.append(chosen);
        if (!chosen.isNull())
            taken.append(chosen.adjusted(-1, -1, 1, 1));
    }
    return boxes;
}

void paintSelectionMarkers(QImage& image, const QList<QRect>& rectangles)
{
    if (image.isNull() || rectangles.isEmpty())
        return;
    QPainter painter(&image);
    paintSelectionMarkers(painter, image.size(), rectangles);
}

void paintSelectionMarkers(QPainter& painter, const QSize& area, const QList<QRect>& rectangles, double scale)
{
    if (area.isEmpty() || rectangles.isEmpty())
        return;
    const int width = area.width();
    const int height = area.height();

    painter.save();
    const QFont font = selectionLabelFont(painter.font(), scale);
    painter.setFont(font);
    const int lineWidth = selectionLineWidth(scale);
    for (const QRect& sampled : rectangles) {
        // Thicker lines grow outwards: the light one still starts one pixel
        // from the sampled area.
        const QRect inner = innerFrame(sampled, width, height);
        for (int k = 0; k < 2 * lineWidth; ++k)
            drawFrame(painter, inner.adjusted(-k, -k, k, k), k < lineWidth ? lightLine : darkLine);
    }
    // The numbers over every frame, so that no later frame crosses one.
    const QList<QRect> boxes = selectionLabelBoxes(font, area, rectangles, lineWidth);
    for (int i = 1; i <= boxes.size(); ++i) {
        if (!boxes.at(i - 1).isNull())
            drawLabel(painter, boxes.at(i - 1), QCoreApplication::translate("CImageWidget", "%1").arg(i));
    }
    painter.restore();
}
