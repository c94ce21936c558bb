#include "sample/CScreenPickerOverlay.h"

#include "compat/QtVersionCompat.h"
#include "sample/ScreenMagnifier.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

CScreenPickerOverlay::CScreenPickerOverlay(const ScreenShot& shot, int screenIndex)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint)
    , m_shot(shot)
    , m_screenIndex(screenIndex)
{
    setObjectName(QStringLiteral("screenPickerOverlay%1").arg(screenIndex));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(shot.screens.at(screenIndex).geometry);
}

void CScreenPickerOverlay::showLoupe(const QPoint& devicePoint, int zoom, int pickSize, const QString& caption)
{
    m_devicePoint = devicePoint;
    m_zoom = zoom;
    m_pickSize = pickSize;
    m_caption = caption;
    update();
}

void CScreenPickerOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ScreenShot::Screen& screen = m_shot.screens.at(m_screenIndex);
    // The still at its own device pixels: one image pixel per device pixel.
    QImage still = screen.image;
    still.setDevicePixelRatio(screen.ratio);
    painter.drawImage(QPoint(0, 0), still);

    const QPoint d = m_devicePoint;
    if (m_shot.screenAtDevice(d) != m_screenIndex)
        return;
    const QPoint inImage = d - screen.geometry.topLeft();
    const QPointF pointer = m_shot.logicalPoint(d) - QPointF(screen.geometry.topLeft());
    const QSize size = magnifierSize(m_zoom);
    const QRect place = magnifierPlace(pointer.toPoint(), size, rect());
    paintMagnifier(painter, place, screen.image, inImage, m_zoom, m_pickSize, m_caption);
}

void CScreenPickerOverlay::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF global = mouseEventGlobalPosition(event);
    emit pointerMoved(m_shot.devicePoint(global));
}

void CScreenPickerOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        mouseMoveEvent(event);
        emit pickRequested();
    } else if (event->button() == Qt::RightButton) {
        emit cancelRequested();
    }
}

void CScreenPickerOverlay::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0;
    if (steps != 0)
        emit zoomRequested(steps);
}

void CScreenPickerOverlay::keyPressEvent(QKeyEvent* event)
{
    const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit moveRequested(-step, 0);
        break;
    case Qt::Key_Right:
        emit moveRequested(step, 0);
        break;
    case Qt::Key_Up:
        emit moveRequested(0, -step);
        break;
    case Qt::Key_Down:
        emit moveRequested(0, step);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        emit zoomRequested(1);
        break;
    case Qt::Key_Minus:
        emit zoomRequested(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit pickRequested();
        break;
    case Qt::Key_Escape:
        emit cancelRequested();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
