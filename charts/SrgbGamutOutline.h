#ifndef TINTWISE_CHARTS_SRGBGAMUTOUTLINE_H
#define TINTWISE_CHARTS_SRGBGAMUTOUTLINE_H

#include "colour/ColourTypes.h"

#include <QVector>

// True when the colour's sRGB components, before any clamping, lie in 0..1
// (within 2e-4, the error of the conversions' four-decimal matrices).
bool labInSrgbGamut(const LabColour& lab);

// The largest chroma C* at lightness L* and hue angle h (radians) whose
// colour (L*, C* cos h, C* sin h) sRGB can show; 0 at L* 0 and 100. Found to
// 0.01 units.
double maxSrgbChroma(double lightness, double hue);

// The edge of the sRGB gamut as a wireframe: one closed ring (hueSteps
// points, the first not repeated) at each lightness, and meridians, lines
// from L* 0 to L* 100 at meridianCount evenly spaced hues, each of
// meridianSteps + 1 points.
struct GamutWireframe
{
    QVector<QVector<LabColour>> rings;
    QVector<QVector<LabColour>> meridians;
};

GamutWireframe srgbGamutWireframe(const QVector<double>& lightnessLevels, int hueSteps, int meridianCount,
                                  int meridianSteps);

#endif
