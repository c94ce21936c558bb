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

ImageDiscLayer::ImageDiscLayer(QImage* image)
    : m_image(image), m_ratio(image->devicePixelRatio()), m_bits(image->bits()), m_stride(image->bytesPerLine()),
      m_width(image->width()), m_height(image->height())
{
}

const ImageDiscLayer::Mask& ImageDiscLayer::maskFor(double radius)
{
    // Every disc of a frame but the selected ones has one radius.
    const int key = int(std::lround(radius * 4.0));
    if (key == m_lastKey)
        return *m_lastMask;
    auto found = m_masks.find(key);
    if (found != m_masks.end()) {
        m_lastKey = key;
        m_lastMask = &found->second;
        return found->second;
    }
    const double r = key / 4.0;
    const double innerR = r >= discRimMinimumRadius ? r - 1.0 : r;
    Mask mask;
    mask.size = 2 * int(std::ceil(r)) + 1;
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
            if (in > 0)
                mask.pixels.append(MaskPixel{x, y, std::min(255, in * 16), std::min(255, innerIn * 16)});
        }
    }
    m_lastKey = key;
    m_lastMask = &m_masks.emplace(key, std::move(mask)).first->second;
    return *m_lastMask;
}

void ImageDiscLayer::disc(const QPointF& centre, double radius, QRgb colour, bool rim)
{
    const Mask& mask = maskFor(radius * m_ratio);
    const QRgb rimColour = rim ? discRimColour(colour) : colour;
    const int half = mask.size / 2;
    const int left = int(std::lround(centre.x() * m_ratio)) - half;
    const int top = int(std::lround(centre.y() * m_ratio)) - half;
    if (left >= m_width || top >= m_height || left + mask.size <= 0 || top + mask.size <= 0)
        return;
    const bool clipped = left < 0 || top < 0 || left + mask.size > m_width || top + mask.size > m_height;
    const int fr = qRed(colour), fg = qGreen(colour), fb = qBlue(colour);
    const int rr = qRed(rimColour), rg = qGreen(rimColour), rb = qBlue(rimColour);
    for (const MaskPixel& pixel : mask.pixels) {
        const int x = left + pixel.x;
        const int y = top + pixel.y;
        if (clipped && (x < 0 || y < 0 || x >= m_width || y >= m_height))
            continue;
        QRgb& dst = reinterpret_cast<QRgb*>(m_bits + y * m_stride)[x];
        // The pixel's colour: the fill where the inner disc covers it, the
        // rim for the rest of its coverage.
        const int a = pixel.cover;
        const int i = pixel.inner;
        int r = fr, g = fg, b = fb;
        if (i != a) {
            const int ringPart = a - i;
            r = (fr * i + rr * ringPart) / a;
            g = (fg * i + rg * ringPart) / a;
            b = (fb * i + rb * ringPart) / a;
        }
        if (a >= 255) {
            dst = qRgb(r, g, b);
            continue;
        }
        const int keep = 255 - a;
        dst = qRgba((r * a + qRed(dst) * keep) / 255, (g * a + qGreen(dst) * keep) / 255,
                    (b * a + qBlue(dst) * keep) / 255, (255 * a + qAlpha(dst) * keep) / 255);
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
