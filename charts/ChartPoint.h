#ifndef TINTWISE_CHARTS_CHARTPOINT_H
#define TINTWISE_CHARTS_CHARTPOINT_H

#include "charts/TernaryPlacement.h"
#include "colour/ColourTypes.h"

#include <QPointF>
#include <QRgb>
#include <QString>
#include <QVector>

// One record of a data set as the charts draw it: its name (shared with the
// record's own string), its values, the sRGB it is drawn in, and its place
// in the ternary triangle when it has one (black has none).
struct ChartPoint
{
    QString name;
    RgbColour rgb;
    LabColour lab;
    QRgb shown = 0;
    bool placed = false;
    QPointF ternary;
};

ChartPoint chartPointFor(const QString& name, const RgbColour& rgb, const LabColour& lab);

// A point as a frame drew it, in the widget's pixels, for finding the record
// under the mouse.
struct ScreenPoint
{
    float x = 0.0f;
    float y = 0.0f;
    int row = 0;
};

// What a chart shows besides its points: the selected rows (ascending), and
// the Sample page's current pick when it is shown.
struct ChartScene
{
    const QVector<ChartPoint>* points = nullptr;
    QVector<int> selectedRows;
    bool hasPick = false;
    RgbColour pickRgb;
    LabColour pickLab;
};

// The row of the point drawn last (so in front) within radius of position,
// or -1. drawn is in drawing order.
int frontPointAt(const QVector<ScreenPoint>& drawn, const QPointF& position, double radius);

// The radius of a point, in pixels, for count points spread over area square
// pixels: large for a few colours, small as they crowd, never below 1.2 nor
// above 7 (times growth, for a view zoomed in).
double chartPointRadius(qint64 count, double area, double growth = 1.0);

// The Maxwell triangle's grid: every tenth.
constexpr int ternaryGridDivisions = 10;

#endif
