#include "sample/ScreenShot.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

QRect ScreenShot::Screen::deviceGeometry() const
{
    return QRect(geometry.topLeft(), image.size());
}

int ScreenShot::screenAtDevice(const QPoint& d) const
{
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).deviceGeometry().contains(d))
            return i;
    }
    return -1;
}

QPoint ScreenShot::devicePoint(const QPointF& p) const
{
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < screens.size(); ++i) {
        const QRectF g = screens.at(i).geometry;
        const double dx = std::max({g.left() - p.x(), 0.0, p.x() - (g.left() + g.width())});
        const double dy = std::max({g.top() - p.y(), 0.0, p.y() - (g.top() + g.height())});
        const double distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    if (best < 0)
        return p.toPoint();
    const Screen& s = screens.at(best);
    const QPointF o = s.geometry.topLeft();
    const QPoint d(int(std::floor(o.x() + (p.x() - o.x()) * s.ratio)),
                   int(std::floor(o.y() + (p.y() - o.y()) * s.ratio)));
    return clampedDevicePoint(d);
}

QPointF ScreenShot::logicalPoint(const QPoint& d) const
{
    const int i = screenAtDevice(d);
    if (i < 0)
        return QPointF(d);
    const Screen& s = screens.at(i);
    const QPointF o = s.geometry.topLeft();
    return QPointF(o.x() + (d.x() - o.x()) / s.ratio, o.y() + (d.y() - o.y()) / s.ratio);
}

QPoint ScreenShot::clampedDevicePoint(const QPoint& d) const
{
    if (screens.isEmpty() || screenAtDevice(d) >= 0)
        return d;
    QPoint best = d;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const Screen& s : screens) {
        const QRect g = s.deviceGeometry();
        if (g.isEmpty())
            continue;
        const QPoint q(std::clamp(d.x(), g.left(), g.right()), std::clamp(d.y(), g.top(), g.bottom()));
        const qint64 dx = q.x() - d.x(), dy = q.y() - d.y();
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = q;
        }
    }
    return best;
}

QRect ScreenShot::pickArea(const QPoint& d, int pickSize) const
{
    const int i = screenAtDevice(d);
    if (i < 0 || pickSize < 1)
        return QRect();
    const int k = (pickSize - 1) / 2;
    return QRect(d.x() - k, d.y() - k, pickSize, pickSize) & screens.at(i).deviceGeometry();
}

QImage ScreenShot::pixels(const QRect& deviceArea) const
{
    const int i = screenAtDevice(deviceArea.topLeft());
    if (i < 0 || deviceArea.isEmpty())
        return QImage();
    const Screen& s = screens.at(i);
    return s.image.copy(deviceArea.translated(-s.geometry.topLeft()));
}

ScreenShot grabScreens()
{
    ScreenShot shot;
    for (QScreen* screen : QGuiApplication::screens()) {
        ScreenShot::Screen s;
        s.geometry = screen->geometry();
        // The grab is in device pixels; its size says the ratio even where a
        // platform scales otherwise than it reports.
        QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1.0);
        s.ratio = s.geometry.width() > 0 ? double(image.width()) / s.geometry.width() : 1.0;
        if (image.isNull() || !(s.ratio > 0.0))
            continue;
        s.image = image;
        shot.screens.append(s);
    }
    return shot;
}
