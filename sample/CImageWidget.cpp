#include "sample/CImageWidget.h"

#include "compat/QtVersionCompat.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CPickMarker.h"
#include "sample/CSpreadMeasurer.h"
#include "sampling/DisplayImage.h"
#include "sampling/ImageSampling.h"
#include "sampling/PendingSpread.h"
#include "sampling/SelectionMarkers.h"
#include "sampling/ZoomedImagePainter.h"
#include "sampling/ZoomFactors.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QRubberBand>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// What a widget shows before the view gives it an image.
const DisplayImage& noImage()
{
    static const DisplayImage none;
    return none;
}

} // namespace

CImageWidget::CImageWidget(CColourImageWindowView* view)
    : QLabel(view)
    , m_shownImage(&noImage())
{
    setObjectName(QStringLiteral("imageWidget"));
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setScaledContents(true);

    m_pickMarker = new CPickMarker(this);
    m_pickMarker->hide();

    m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    m_rubberBand->setObjectName(QStringLiteral("rubberBand"));

    m_spreadMeasurer = new CSpreadMeasurer(this);
    connect(m_spreadMeasurer, &CSpreadMeasurer::measured, this, &CImageWidget::spreadMeasured);
}

void CImageWidget::setPickSize(int n)
{
    m_pickSize = n;
    m_markerLineWidth = n > 6 ? 2 : 1;
}

void CImageWidget::setMouseInside(bool inside)
{
    m_mouseInside = inside;
    updateMarkerVisibility();
}

void CImageWidget::setMarkerSuppressed(bool suppressed)
{
    m_markerSuppressed = suppressed;
    updateMarkerVisibility();
}

void CImageWidget::setPickMethod(PickMethod method)
{
    m_pickMethod = method;
    if (method != PickMethod::RubberBand) {
        m_dragging = false;
        m_rubberBand->hide();
    }
}

void CImageWidget::updateMarkerVisibility()
{
    m_pickMarker->setVisible(m_mouseInside && !m_markerSuppressed);
}

void CImageWidget::setImages(const QImage& sampled, const DisplayImage& display)
{
    // The last pick's area belongs to the image it was picked from.
    cancelSpread();
    m_sampledImage = sampled;
    // A new image has no multiple selection to mark.
    m_selectionMarkers.clear();
    setShownImage(display);
}

void CImageWidget::drawSelectionMarkers(const QList<QRect>& rectangles)
{
    if (rectangles == m_selectionMarkers)
        return;
    m_selectionMarkers = rectangles;
    update();
}

void CImageWidget::setShownImage(const DisplayImage& image)
{
    m_shownImage = &image;
    update();
}

const QImage& CImageWidget::shownImage() const
{
    return m_shownImage->whole();
}

QSize CImageWidget::sizeHint() const
{
    return m_shownImage->isNull() ? QLabel::sizeHint() : zoomedSize(1.0);
}

QSize CImageWidget::zoomedSize(double f) const
{
    return widgetSize(zoomedImageSize(m_shownImage->size(), f), pixelRatio());
}

double CImageWidget::pixelRatio() const
{
    return devicePixelRatioF();
}

double CImageWidget::factor() const
{
    return factorForZoomIndex(m_zoomIndex);
}

QPoint CImageWidget::devicePixel(const QPointF& position) const
{
    const double r = pixelRatio();
    return QPoint(deviceCoordinate(position.x(), r), deviceCoordinate(position.y(), r));
}

QRect CImageWidget::widgetRect(const QRect& device) const
{
    const double r = pixelRatio();
    if (r == 1.0)
        return device;
    const QPoint topLeft(static_cast<int>(std::floor(device.left() / r)), static_cast<int>(std::floor(device.top() / r)));
    const QSize size(widgetExtent(device.right() + 1, r) - topLeft.x(), widgetExtent(device.bottom() + 1, r) - topLeft.y());
    return QRect(topLeft, size);
}

void CImageWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const double f = factor();
    const double r = pixelRatio();
    // The image, its zoom steps and the markers are all laid out in the
    // screen's device pixels: on a scaled screen the painter is scaled back
    // to them, and the exposed part is the device pixels it covers.
    QRect exposed = event->rect();
    if (r != 1.0) {
        painter.scale(1.0 / r, 1.0 / r);
        exposed = QRect(QPoint(static_cast<int>(std::floor(exposed.left() * r)),
                               static_cast<int>(std::floor(exposed.top() * r))),
                        QPoint(static_cast<int>(std::ceil((exposed.right() + 1) * r)) - 1,
                               static_cast<int>(std::ceil((exposed.bottom() + 1) * r)) - 1));
    }
    paintZoomedImage(painter, *m_shownImage, f, exposed);
    // The widget's last widget pixel may reach past the image's last device
    // pixel: there it shows the view's background.
    const QSize zoomed = zoomedImageSize(m_shownImage->size(), f);
    const QRegion beyond = QRegion(exposed) - QRegion(QRect(QPoint(0, 0), zoomed));
    for (const QRect& strip : beyond)
        painter.fillRect(strip, palette().color(QPalette::Dark));
    if (m_selectionMarkers.isEmpty())
        return;
    QList<QRect> zoomedRects;
    for (const QRect& area : qAsConst(m_selectionMarkers))
        zoomedRects.append(zoomedRect(area, f));
    paintSelectionMarkers(painter, zoomed, zoomedRects, r);
}

void CImageWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint p = devicePixel(mouseEventPosition(event));
        if (m_pickMethod == PickMethod::RubberBand) {
            m_dragStart = p;
            m_dragging = true;
            m_band = QRect();
            m_rubberBand->setGeometry(QRect(widgetRect(QRect(p, QSize(1, 1))).topLeft(), QSize()));
            m_rubberBand->show();
        } else {
            m_dragging = false;
            pick(clickPickArea(p, factor(), m_pickSize, m_sampledImage.size()));
        }
    }
    QLabel::mousePressEvent(event);
}

void CImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Only the release that ends a drag samples: another button's release
    // must not pick the last band again.
    const bool endsDrag = m_dragging && event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    if (m_pickMethod != PickMethod::RubberBand || !endsDrag)
        return;
    m_rubberBand->hide();
    // A band the mouse never moved has no extent and samples nothing.
    if (!m_band.isEmpty())
        pick(rubberBandPickArea(m_band, factor(), m_sampledImage.size()));
}

void CImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    const QPoint p = devicePixel(mouseEventPosition(event));
    const double f = factor();

    // The status names a pixel of the image even while a drag leaves it.
    const QSize shown = zoomedImageSize(m_shownImage->size(), f);
    const int cx = std::clamp(p.x(), 0, std::max(shown.width() - 1, 0));
    const int cy = std::clamp(p.y(), 0, std::max(shown.height() - 1, 0));
    const int ix = imageCoordinate(cx, f);
    const int iy = imageCoordinate(cy, f);
    // Both corners belong to the band, whichever way the drag goes.
    const QRect band(QPoint(std::min(m_dragStart.x(), p.x()), std::min(m_dragStart.y(), p.y())),
                     QPoint(std::max(m_dragStart.x(), p.x()), std::max(m_dragStart.y(), p.y())));
    if (m_pickMethod == PickMethod::RubberBand && m_dragging) {
        const int sx = imageCoordinate(m_dragStart.x(), f);
        const int sy = imageCoordinate(m_dragStart.y(), f);
        // The size of the area the band averages, both corners included, as
        // the command line's --rect takes it; the difference of the corners
        // was one less each way.
        const QRect area = rubberBandPickArea(band, f, m_sampledImage.size());
        showStatus(tr("Cursor Start XY:(%1,%2) Size WH:(%3,%4) Pos XY:(%5,%6)")
                       .arg(sx)
                       .arg(sy)
                       .arg(area.width())
                       .arg(area.height())
                       .arg(ix)
                       .arg(iy));
    } else {
        showStatus(tr("Cursor Pos XY:(%1,%2)").arg(ix).arg(iy));
    }

    if (m_pickMethod == PickMethod::RubberBand) {
        m_band = band;
        m_rubberBand->setGeometry(widgetRect(band));
    } else {
        placePickMarker(p);
    }
}

void CImageWidget::placePickMarker(const QPoint& p)
{
    if (m_markerSuppressed || !m_mouseInside) {
        m_pickMarker->hide();
        return;
    }
    m_pickMarker->setLineWidth(m_markerLineWidth);
    // The lines as thick on a scaled screen as on a plain one; the square
    // inside them is the pick's own device pixels.
    const double r = pixelRatio();
    const int lineWidth = m_markerLineWidth * std::max(1, static_cast<int>(std::lround(r)));
    const int side = static_cast<int>(factor() * m_pickSize) + 2 * lineWidth;
    m_pickMarker->place(p - QPoint(side / 2, side / 2), side, lineWidth, r);
    m_pickMarker->show();
    m_pickMarker->raise();
}

void CImageWidget::refreshPickMarker()
{
    if (m_pickMethod != PickMethod::RubberBand && m_mouseInside && !m_markerSuppressed)
        placePickMarker(devicePixel(mapFromGlobal(QCursor::pos())));
}

bool CImageWidget::event(QEvent* event)
{
    // Qt 5 and Qt 6 give enterEvent different parameter types; the event
    // itself is the same.
    if (event->type() == QEvent::Enter)
        setMouseInside(true);
    return QLabel::event(event);
}

void CImageWidget::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    showStatus(QString());
    setMouseInside(false);
}

PickedColour CImageWidget::pickedColour(const QRect& area) const
{
    return pickImageArea(m_sampledImage, area, m_averagingMode, m_reading);
}

bool CImageWidget::spreadPending() const
{
    return m_spreadMeasurer->isMeasuring();
}

void CImageWidget::cancelSpread()
{
    m_spreadMeasurer->cancel();
}

void CImageWidget::pick(const QRect& area)
{
    if (area.isEmpty())
        return;
    // The average first; a large area's spread is measured on the other
    // cores while the page shows it, and a newer pick drops the older one's.
    PendingSpread rest;
    const PickedColour colour = pickImageAreaFirst(m_sampledImage, area, m_averagingMode, m_reading, &rest);
    if (rest.isPending())
        m_spreadMeasurer->start(rest);
    else
        m_spreadMeasurer->cancel();
    emit colourPicked(colour, area);
}

void CImageWidget::showStatus(const QString& text)
{
    m_statusText = text;
    emit statusMessage(text);
}
