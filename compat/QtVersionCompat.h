#ifndef TINTWISE_COMPAT_QTVERSIONCOMPAT_H
#define TINTWISE_COMPAT_QTVERSIONCOMPAT_H

// The few places where Qt 5.15 and Qt 6 spell the same thing differently,
// each behind one small function, so that the rest of the code is written
// once for both. Core and Gui only: the core may include it.

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QtGlobal>

// Where a mouse event happened, in the receiving widget's coordinates, with
// the fraction a scaled screen gives (a device pixel is half a widget pixel
// at ratio 2). Qt 6 calls it position(), Qt 5 localPos().
inline QPointF mouseEventPosition(const QMouseEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position();
#else
    return event->localPos();
#endif
}

// The same on the screen, in global coordinates with the fraction: Qt 6
// globalPosition(), Qt 5 screenPos().
inline QPointF mouseEventGlobalPosition(const QMouseEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->globalPosition();
#else
    return event->screenPos();
#endif
}

// Before the application object exists: scale the window by each screen's
// device pixel ratio, with pixmaps and icons at that ratio, and follow a
// fractional ratio as it is rather than rounding it. Qt 6 always scales and
// rounds nothing by default; Qt 5 does either only when asked.
inline void scaleByTheScreensPixelRatio()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

#endif
