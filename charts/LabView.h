#ifndef TINTWISE_CHARTS_LABVIEW_H
#define TINTWISE_CHARTS_LABVIEW_H

#include "colour/ColourTypes.h"

#include <QPointF>
#include <QSizeF>

// How the 3D plot looks at the L*a*b* space: turned by yaw about the L* axis,
// then tilted by pitch towards the viewer (degrees), magnified by zoom and
// moved by pan (pixels).
struct LabView
{
    double yaw = 0.0;
    double pitch = 0.0;
    double zoom = 1.0;
    QPointF pan;
};

// The straight views and the starting one.
enum class LabViewPreset {
    Reset, // a little turned and tilted, so all three axes show
    Top,   // looking down the L* axis: the a*b* plane, a* right, b* up
    Front, // a* right, L* up
    Side,  // b* right, L* up
};

LabView labViewPreset(LabViewPreset preset);

// Limits a view keeps to while it is turned and zoomed: pitch -90..90, zoom
// 0.25..40, yaw folded into -180..180.
LabView boundedLabView(LabView view);

// An orthographic projection of L*a*b* onto a viewport. The space is centred
// on L* 50, a* 0, b* 0; at zoom 1, sceneRadius L*a*b* units fill half the
// viewport's shorter side.
//
// With world coordinates x = a*, y = b*, z = L* - 50, yaw t and pitch p:
//   u = x cos t + y sin t                d = -x sin t + y cos t
//   v = z cos p + d sin p                depth = -z sin p + d cos p
//   pixel = (w/2 + pan.x + s u, h/2 + pan.y - s v), s = zoom min(w,h) / (2 sceneRadius)
// so yaw 0, pitch 0 is the front view and depth grows away from the viewer.
class LabProjection
{
public:
    static constexpr double sceneRadius = 115.0;

    LabProjection(const LabView& view, const QSizeF& viewport);

    QPointF toPixel(const LabColour& lab) const { return toPixel(lab.L, lab.a, lab.b); }
    QPointF toPixel(double L, double a, double b) const;
    // Larger is farther from the viewer.
    double depth(double L, double a, double b) const;
    // Pixels per L*a*b* unit.
    double scale() const { return m_scale; }

private:
    double m_cosYaw;
    double m_sinYaw;
    double m_cosPitch;
    double m_sinPitch;
    double m_scale;
    double m_centreX;
    double m_centreY;
};

#endif
