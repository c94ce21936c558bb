#include "sample/CScreenPicker.h"

#include "sample/CScreenPickerOverlay.h"
#include "sample/ScreenMagnifier.h"

#include <QCursor>
#include <QImage>

#include <algorithm>

CScreenPicker::CScreenPicker(const ScreenShot& shot, int pickSize, std::function<QString(const QImage&)> caption,
                             QObject* parent)
    : QObject(parent)
    , m_shot(shot)
    , m_pickSize(pickSize)
    , m_caption(std::move(caption))
    , m_zoom(magnifierZoomDefault)
{
}

CScreenPicker::~CScreenPicker()
{
    for (const QPointer<CScreenPickerOverlay>& overlay : m_overlays)
        delete overlay.data();
}

void CScreenPicker::start()
{
    m_active = true;
    m_devicePoint = m_shot.devicePoint(QCursor::pos());
    const QString text = caption();
    for (int i = 0; i < m_shot.screens.size(); ++i) {
        auto* overlay = new CScreenPickerOverlay(m_shot, i);
        connect(overlay, &CScreenPickerOverlay::pointerMoved, this, &CScreenPicker::setDevicePoint);
        connect(overlay, &CScreenPickerOverlay::moveRequested, this, &CScreenPicker::moveBy);
        connect(overlay, &CScreenPickerOverlay::zoomRequested, this, &CScreenPicker::zoomBy);
        connect(overlay, &CScreenPickerOverlay::pickRequested, this, &CScreenPicker::pick);
        connect(overlay, &CScreenPickerOverlay::cancelRequested, this, &CScreenPicker::cancel);
        overlay->showLoupe(m_devicePoint, m_zoom, m_pickSize, text);
        m_overlays.append(overlay);
        overlay->show();
    }
    // The keyboard and the mouse go to the overlay under the pointer, grabbed,
    // since the overlays bypass the window manager (so that they cover its
    // panels too) and get no focus from it; positions are taken as global.
    const int here = std::max(0, m_shot.screenAtDevice(m_devicePoint));
    if (here < m_overlays.size()) {
        CScreenPickerOverlay* overlay = m_overlays.at(here);
        overlay->raise();
        overlay->activateWindow();
        overlay->setFocus();
        overlay->grabKeyboard();
        overlay->grabMouse();
    }
}

QRect CScreenPicker::pickArea() const
{
    return m_shot.pickArea(m_devicePoint, m_pickSize);
}

QString CScreenPicker::caption() const
{
    const QRect area = pickArea();
    if (area.isEmpty() || !m_caption)
        return QString();
    return m_caption(m_shot.pixels(area));
}

void CScreenPicker::setDevicePoint(const QPoint& d)
{
    const QPoint kept = m_shot.clampedDevicePoint(d);
    if (kept == m_devicePoint)
        return;
    m_devicePoint = kept;
    updateOverlays();
}

void CScreenPicker::moveBy(int dx, int dy)
{
    setDevicePoint(m_devicePoint + QPoint(dx, dy));
    // The pointer follows the keys, to the nearest logical position.
    QCursor::setPos(m_shot.logicalPoint(m_devicePoint).toPoint());
}

void CScreenPicker::zoomBy(int steps)
{
    const int zoom = nextMagnifierZoom(m_zoom, steps);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    updateOverlays();
}

void CScreenPicker::pick()
{
    if (!m_active)
        return;
    const QRect area = pickArea();
    const QImage pixels = m_shot.pixels(area);
    finish();
    if (area.isEmpty())
        emit cancelled();
    else
        emit picked(pixels, area);
}

void CScreenPicker::cancel()
{
    if (!m_active)
        return;
    finish();
    emit cancelled();
}

void CScreenPicker::finish()
{
    m_active = false;
    for (const QPointer<CScreenPickerOverlay>& overlay : m_overlays) {
        if (overlay) {
            overlay->releaseKeyboard();
            overlay->releaseMouse();
            overlay->hide();
            overlay->deleteLater();
        }
    }
    m_overlays.clear();
}

void CScreenPicker::updateOverlays()
{
    // The caption reads the pick square's pixels: once for every overlay.
    const QString text = caption();
    for (const QPointer<CScreenPickerOverlay>& overlay : m_overlays) {
        if (overlay)
            overlay->showLoupe(m_devicePoint, m_zoom, m_pickSize, text);
    }
}
