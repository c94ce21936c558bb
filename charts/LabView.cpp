#include "charts/LabView.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

LabView labViewPreset(LabViewPreset preset)
{
    LabView view;
    switch (preset) {
    case LabViewPreset::Reset:
        view.yaw = -35.0;
        view.pitch = 25.0;
        break;
    case LabViewPreset::Top:
        view.pitch = 90.0;
        break;
    case LabViewPreset::Front:
        break;
    case LabViewPreset::Side:
        view.yaw = 90.0;
        break;
    }
    return view;
}

LabView boundedLabView(LabView view)
{
    view.pitch = std::clamp(view.pitch, -90.0, 90.0);
    view.zoom = std::clamp(view.zoom, 0.25, 40.0);
    view.yaw = std::remainder(view.yaw, 360.0);
    return view;
}

LabProjection::LabProjection(const LabView& view, const QSizeF& viewport)
{
    const double yaw = qDegreesToRadians(view.yaw);
    const double pitch = qDegreesToRadians(view.pitch);
    // The straight views land exactly: cos 90 degrees is 6e-17, not 0.
    auto exact = [](double v) { return std::abs(v) < 1e-12 ? 0.0 : v; };
    m_cosYaw = exact(std::cos(yaw));
    m_sinYaw = exact(std::sin(yaw));
    m_cosPitch = exact(std::cos(pitch));
    m_sinPitch = exact(std::sin(pitch));
    m_scale = view.zoom * std::min(viewport.width(), viewport.height()) / (2.0 * sceneRadius);
    m_centreX = viewport.width() / 2.0 + view.pan.x();
    m_centreY = viewport.height() / 2.0 + view.pan.y();
}

QPointF LabProjection::toPixel(double L, double a, double b) const
{
    const double z = L - 50.0;
    const double u = a * m_cosYaw + b * m_sinYaw;
    const double d = -a * m_sinYaw + b * m_cosYaw;
    const double v = z * m_cosPitch + d * m_sinPitch;
    return QPointF(m_centreX + m_scale * u, m_centreY - m_scale * v);
}

double LabProjection::depth(double L, double a, double b) const
{
    const double z = L - 50.0;
    const double d = -a * m_sinYaw + b * m_cosYaw;
    return -z * m_sinPitch + d * m_cosPitch;
}
