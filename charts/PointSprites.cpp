#include "charts/PointSprites.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

QRgb discRimColour(QRgb colour)
{
    return qRgb(qRed(colour) * 11 / 20 + 18, qGreen(colour) * 11 / 20 + 18, qBlue(colour) * 11 / 20 + 18);
}

ImageDiscLayer::ImageDiscLayer(QImage* image) : m_image(image), m_ratio(image->devicePixelRatio()) {}

const ImageDiscLayer::Mask& ImageDiscLayer::maskFor(double radius)
{
    const int key = int(std::lround(radius * 4.0));
    auto found = m_masks.constFind(key);
    if (found != m_masks.constEnd())
        return found.value();
    const double r = key / 4.0;
    const double innerR = r >= discRimMinimumRadius ? r - 1.0 : r;
    Mask mask;
    mask.size = 2 * int(std::ceil(r)) + 1;
    mask.cover.resize(mask.size * mask.size);
    mask.inner.resize(mask.size * mask.size);
    const double centre = mask.size / 2.0;
    // 4 x 4 samples a pixel.
    for (int y = 0; y < mask.size; ++y) {
        for (int x = 0; x < mask.size; ++x) {
            int in = 0;
            int innerIn = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4.0 - centre;
                    const double dy = y + (sy + 0.5) / 4.0 - centre;
                    const double d2 = dx * dx + dy * dy;
                    in += d2 <= r * r;
                    innerIn += d2 <= innerR * innerR;
                }
            }
            mask.cover[y * mask.size + x] = quint8(std::min(255, in * 16));
            mask.inner[y * mask.size + x] = quint8(std::min(255, innerIn * 16));
        }
    }
    return m_masks.insert(key, mask).value();
}

void ImageDiscLayer::disc(const QPointF& centre, double radius, QRgb colour, bool rim)
{
    const Mask& mask = maskFor(radius * m_ratio);
    const QRgb rimColour = rim ? discRimColour(colour) : colour;
    const int half = mask.size / 2;
    const int left = int(std::lround(centre.x() * m_ratio)) - half;
    const int top = int(std::lround(centre.y() * m_ratio)) - half;
    const int width = m_image->width();
    const int height = m_image->height();
    if (left >= width || top >= height || left + mask.size <= 0 || top + mask.size <= 0)
        return;
    const int fr = qRed(colour), fg = qGreen(colour), fb = qBlue(colour);
    const int rr = qRed(rimColour), rg = qGreen(rimColour), rb = qBlue(rimColour);
    for (int y = std::max(0, -top); y < mask.size && top + y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_image->scanLine(top + y));
        const quint8* cover = mask.cover.constData() + y * mask.size;
        const quint8* inner = mask.inner.constData() + y * mask.size;
        for (int x = std::max(0, -left); x < mask.size && left + x < width; ++x) {
            const int a = cover[x];
            if (a == 0)
                continue;
            // The pixel's colour: the fill where the inner disc covers it,
            // the rim for the rest of its coverage.
            const int i = inner[x];
            const int ringPart = a - i;
            const int r = (fr * i + rr * ringPart) / a;
            const int g = (fg * i + rg * ringPart) / a;
            const int b = (fb * i + rb * ringPart) / a;
            QRgb& dst = line[left + x];
            if (a >= 255) {
                dst = qRgb(r, g, b);
                continue;
            }
            const int keep = 255 - a;
            dst = qRgba((r * a + qRed(dst) * keep) / 255, (g * a + qGreen(dst) * keep) / 255,
                        (b * a + qBlue(dst) * keep) / 255, (255 * a + qAlpha(dst) * keep) / 255);
        }
    }
}

void PainterDiscLayer::disc(const QPointF& centre, double radius, QRgb colour, bool rim)
{
    if (rim && radius >= discRimMinimumRadius)
        m_painter->setPen(QPen(QColor(discRimColour(colour)), 1.0));
    else
        m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(QColor(colour));
    m_painter->drawEllipse(centre, radius, radius);
}
