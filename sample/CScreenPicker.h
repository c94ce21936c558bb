#ifndef TINTWISE_SAMPLE_CSCREENPICKER_H
#define TINTWISE_SAMPLE_CSCREENPICKER_H

#include "sample/ScreenShot.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QVector>

#include <functional>

class CScreenPickerOverlay;
class QImage;

// Picks a colour from a still of the screens: a full-screen overlay on every
// screen shows the still, with a loupe beside the pointer. Arrow keys move one
// device pixel (Shift: ten), the wheel or + and - zoom the loupe, a click or
// Enter picks, Esc or a right click cancels. Either ends it: the overlays
// close, and picked or cancelled is emitted once.
class CScreenPicker : public QObject
{
    Q_OBJECT

public:
    // caption gives the loupe's text for the pixels of the pick square (hex
    // and L*a*b* as the page would show them).
    CScreenPicker(const ScreenShot& shot, int pickSize, std::function<QString(const QImage&)> caption,
                  QObject* parent = nullptr);
    ~CScreenPicker() override;

    // Shows the overlays with the pointer where it is now.
    void start();

    const ScreenShot& shot() const { return m_shot; }
    int pickSize() const { return m_pickSize; }
    // The device pixel picked from, and the loupe's zoom.
    QPoint devicePoint() const { return m_devicePoint; }
    int zoom() const { return m_zoom; }
    // The pick square at the device point, in device coordinates.
    QRect pickArea() const;
    QString caption() const;
    bool isActive() const { return m_active; }

    // What the overlays ask for on input.
    void setDevicePoint(const QPoint& d);
    void moveBy(int dx, int dy);
    void zoomBy(int steps);
    void pick();
    void cancel();

signals:
    // The pixels of the pick square and where it lay, in device coordinates.
    void picked(const QImage& pixels, const QRect& deviceArea);
    void cancelled();

private:
    void finish();
    void updateOverlays();

    ScreenShot m_shot;
    int m_pickSize;
    std::function<QString(const QImage&)> m_caption;
    QPoint m_devicePoint;
    int m_zoom;
    bool m_active = false;
    QVector<QPointer<CScreenPickerOverlay>> m_overlays;
};

#endif
