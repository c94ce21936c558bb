#include "sample/CPickMarker.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CPickMarker::CPickMarker(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("pickMarker"));
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true);
}

void CPickMarker::place(const QPoint& topLeft, int side, int lineWidth, double ratio)
{
    m_square = QRect(topLeft, QSize(side, side));
    m_deviceLineWidth = lineWidth;
    m_ratio = ratio;
    const int left = static_cast<int>(std::floor(topLeft.x() / ratio));
    const int top = static_cast<int>(std::floor(topLeft.y() / ratio));
    const int right = static_cast<int>(std::ceil((topLeft.x() + side) / ratio));
    const int bottom = static_cast<int>(std::ceil((topLeft.y() + side) / ratio));
    setGeometry(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    update();
}

void CPickMarker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // In device pixels from here on, with the square where it lies in them.
    painter.scale(1.0 / m_ratio, 1.0 / m_ratio);
    const QPoint origin(static_cast<int>(std::lround(x() * m_ratio)), static_cast<int>(std::lround(y() * m_ratio)));
    const QRect square = m_square.translated(-origin);
    const QColor colour = palette().color(QPalette::WindowText);
    const int w = std::min(m_deviceLineWidth, square.width() / 2);
    painter.fillRect(QRect(square.left(), square.top(), square.width(), w), colour);
    painter.fillRect(QRect(square.left(), square.bottom() - w + 1, square.width(), w), colour);
    painter.fillRect(QRect(square.left(), square.top() + w, w, square.height() - 2 * w), colour);
    painter.fillRect(QRect(square.right() - w + 1, square.top() + w, w, square.height() - 2 * w), colour);
}
