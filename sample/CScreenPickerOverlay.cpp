#include "sample/CScreenPickerOverlay.h"

#include "compat/QtVersionCompat.h"
#include "sample/CScreenPicker.h"
#include "sample/ScreenMagnifier.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

CScreenPickerOverlay::CScreenPickerOverlay(CScreenPicker* picker, int screenIndex)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint)
    , m_picker(picker)
    , m_screenIndex(screenIndex)
{
    setObjectName(QStringLiteral("screenPickerOverlay%1").arg(screenIndex));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(picker->shot().screens.at(screenIndex).geometry);
}

void CScreenPickerOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ScreenShot::Screen& screen = m_picker->shot().screens.at(m_screenIndex);
    // The still at its own device pixels: one image pixel per device pixel.
    QImage still = screen.image;
    still.setDevicePixelRatio(screen.ratio);
    painter.drawImage(QPoint(0, 0), still);

    const QPoint d = m_picker->devicePoint();
    if (m_picker->shot().screenAtDevice(d) != m_screenIndex)
        return;
    const QPoint inImage = d - screen.geometry.topLeft();
    const QPointF pointer = m_picker->shot().logicalPoint(d) - QPointF(screen.geometry.topLeft());
    const QSize size = magnifierSize(m_picker->zoom());
    const QRect place = magnifierPlace(pointer.toPoint(), size, rect());
    paintMagnifier(painter, place, screen.image, inImage, m_picker->zoom(), m_picker->pickSize(),
                   m_picker->caption());
}

void CScreenPickerOverlay::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF global = mouseEventGlobalPosition(event);
    m_picker->setDevicePoint(m_picker->shot().devicePoint(global));
}

void CScreenPickerOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        mouseMoveEvent(event);
        m_picker->pick();
    } else if (event->button() == Qt::RightButton) {
        m_picker->cancel();
    }
}

void CScreenPickerOverlay::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() > 0 ? 1 : event->angleDelta().y() < 0 ? -1 : 0;
    if (steps != 0)
        m_picker->zoomBy(steps);
}

void CScreenPickerOverlay::keyPressEvent(QKeyEvent* event)
{
    const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        m_picker->moveBy(-step, 0);
        break;
    case Qt::Key_Right:
        m_picker->moveBy(step, 0);
        break;
    case Qt::Key_Up:
        m_picker->moveBy(0, -step);
        break;
    case Qt::Key_Down:
        m_picker->moveBy(0, step);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        m_picker->zoomBy(1);
        break;
    case Qt::Key_Minus:
        m_picker->zoomBy(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        m_picker->pick();
        break;
    case Qt::Key_Escape:
        m_picker->cancel();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
