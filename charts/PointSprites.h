#ifndef TINTWISE_CHARTS_POINTSPRITES_H
#define TINTWISE_CHARTS_POINTSPRITES_H

#include <QPointF>
#include <QRgb>
#include <QVector>

#include <unordered_map>

class QImage;
class QPainter;

// Where a chart's discs go: straight into an image's pixels for the screen
// (a hundred thousand discs in a few milliseconds), or through a painter for
// SVG and printing, where each disc is an ellipse of its own.
class DiscLayer
{
public:
    virtual ~DiscLayer() = default;
    // A disc of colour, with a darker rim when rim is set and the disc is
    // large enough for one to show.
    virtual void disc(const QPointF& centre, double radius, QRgb colour, bool rim) = 0;
};

// Discs written into a Format_ARGB32_Premultiplied or Format_RGB32 image,
// anti-aliased by coverage masks made once per radius (to a quarter pixel).
// centre and radius are in the image's logical pixels.
class ImageDiscLayer : public DiscLayer
{
public:
    explicit ImageDiscLayer(QImage* image);
    void disc(const QPointF& centre, double radius, QRgb colour, bool rim) override;

private:
    // The pixels a disc covers, from its top left corner: the coverage of
    // the disc and of the disc without its rim, 0..255.
    struct MaskPixel
    {
        int x;
        int y;
        int cover;
        int inner;
    };
    struct Mask
    {
        int size = 0;
        QVector<MaskPixel> pixels;
    };
    const Mask& maskFor(double radius);

    QImage* m_image;
    double m_ratio;
    uchar* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
    // Node-based, so a mask stays where it is while others are added.
    std::unordered_map<int, Mask> m_masks;
    int m_lastKey = -1;
    const Mask* m_lastMask = nullptr;
};

class PainterDiscLayer : public DiscLayer
{
public:
    explicit PainterDiscLayer(QPainter* painter) : m_painter(painter) {}
    void disc(const QPointF& centre, double radius, QRgb colour, bool rim) override;

private:
    QPainter* m_painter;
};

// The rim's colour: the disc's own, darkened, so that neighbours of one
// colour stay apart and a white disc shows on a light ground.
QRgb discRimColour(QRgb colour);

// Discs from radius 3 up have a rim; smaller ones are all colour.
constexpr double discRimMinimumRadius = 3.0;

#endif
