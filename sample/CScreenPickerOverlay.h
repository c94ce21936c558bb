#ifndef TINTWISE_SAMPLE_CSCREENPICKEROVERLAY_H
#define TINTWISE_SAMPLE_CSCREENPICKEROVERLAY_H

#include "sample/ScreenShot.h"

#include <QPoint>
#include <QString>
#include <QWidget>

// One screen's full-screen window of the screen picker: the still of that
// screen, and the loupe while the picked pixel lies on it. It shows what the
// picker gives it and reports its input by signals.
class CScreenPickerOverlay : public QWidget
{
    Q_OBJECT

public:
    // shot outlives the overlay (the picker holds both).
    CScreenPickerOverlay(const ScreenShot& shot, int screenIndex);

    // Where the loupe looks (a device pixel of the whole shot), at which
    // zoom, the pick square's size and the text under it.
    void showLoupe(const QPoint& devicePoint, int zoom, int pickSize, const QString& caption);

signals:
    // The pointer moved to this device pixel of the shot.
    void pointerMoved(const QPoint& devicePoint);
    // An arrow key: device pixels to move by.
    void moveRequested(int dx, int dy);
    // The wheel or + and -: zoom steps in or out.
    void zoomRequested(int steps);
    void pickRequested();
    void cancelRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const ScreenShot& m_shot;
    int m_screenIndex;
    QPoint m_devicePoint;
    int m_zoom = 1;
    int m_pickSize = 1;
    QString m_caption;
};

#endif
