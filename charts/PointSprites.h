#ifndef TINTWISE_CHARTS_POINTSPRITES_H
#define TINTWISE_CHARTS_POINTSPRITES_H

#include <QHash>
#include <QPointF>
#include <QRgb>
#include <QVector>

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
    struct Mask
    {
        int size = 0;
        // Coverage of the disc and of the disc without its rim, 0..255.
        QVector<quint8> cover;
        QVector<quint8> inner;
    };
    const Mask& maskFor(double radius);

    QImage* m_image;
    double m_ratio;
    QHash<int, Mask> m_masks;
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
