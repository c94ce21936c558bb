#ifndef TINTWISE_SAMPLE_CIMAGEWIDGET_H
#define TINTWISE_SAMPLE_CIMAGEWIDGET_H

#include "colour/ColourTypes.h"
#include "sample/PickModes.h"
#include "sampling/PendingSpread.h"
#include "sampling/PickedColour.h"

#include <QImage>

#include <QLabel>
#include <QList>
#include <QPoint>
#include <QRect>

class CColourImageWindowView;
class CPickMarker;
class CSpreadMeasurer;
class DisplayImage;
class QRubberBand;

// The zoomed image inside the view; picks colours with the mouse: a click
// samples the pick size's square, a drag in rubber-band mode a rectangle.
// It paints only the exposed part of the image at the zoom factor, so that a
// large photo zoomed in costs no more memory than at actual size.
class CImageWidget : public QLabel
{
    Q_OBJECT

public:
    explicit CImageWidget(CColourImageWindowView* view);

    // n is 1, 3, 5, 7 or 9.
    void setPickSize(int n);
    // How pixels are read: the image's profile and depth.
    void setPixelReading(const PixelReading& reading) { m_reading = reading; }
    // How a pick's pixels are averaged ("Colour/rgbAverage").
    void setAveragingMode(ColourAveragingMode mode) { m_averagingMode = mode; }
    int pickSize() const { return m_pickSize; }
    void setZoomIndex(int index) { m_zoomIndex = index; }
    void setMouseInside(bool inside);
    void setMarkerSuppressed(bool suppressed);
    void setPickMethod(PickMethod method);
    PickMethod pickMethod() const { return m_pickMethod; }
    // The images the view holds: sampled is the image as loaded, display
    // what is shown, which the view keeps.
    void setImages(const QImage& sampled, const DisplayImage& display);
    // Frames and numbers the multiple selection's sampled areas, in image
    // pixels (rectangles[i] is item i + 1). They are painted over the zoomed
    // image at the screen's own pixels, so that lines and numbers keep their
    // size at every zoom, and never reach the image that is sampled.
    void drawSelectionMarkers(const QList<QRect>& rectangles);
    const QList<QRect>& selectionMarkers() const { return m_selectionMarkers; }
    // After a zoom: the pick marker takes the new size around the cursor,
    // which a keyboard zoom leaves where it was.
    void refreshPickMarker();

    // The image shown at actual size: the view's display image, painted
    // where it is exposed.
    void setShownImage(const DisplayImage& image);
    // The whole of it, made where it is not yet.
    const QImage& shownImage() const;
    CPickMarker* pickMarker() const { return m_pickMarker; }
    QRubberBand* rubberBand() const { return m_rubberBand; }
    // The last status text emitted.
    const QString& statusText() const { return m_statusText; }
    // The widget size that shows the image at actual size: one image pixel
    // on each device pixel of the screen.
    QSize sizeHint() const override;
    // The widget size that shows the image at zoom factor f.
    QSize zoomedSize(double f) const;
    // The screen's device pixels per widget pixel.
    double pixelRatio() const;

    // The colour of area (in image pixels) as a pick now reads it: averaged
    // as "Colour/rgbAverage" says, through the pixel reading in use.
    PickedColour pickedColour(const QRect& area) const;

    // True while the spread of the last pick is measured apart: a large
    // area's pick comes with its average alone, and spreadMeasured follows.
    bool spreadPending() const;
    // Drops the spread still being measured (none is then reported).
    void cancelSpread();

signals:
    // Every pick: its average and the image area sampled, in image pixels.
    // A large area's spread is left empty, and measured on other threads
    // while the page shows the average (spreadPending()).
    void colourPicked(const PickedColour& colour, const QRect& area);
    // The spread of the last pick's area, when it was measured apart; never
    // for a pick that a newer one replaced.
    void spreadMeasured(const SpreadFigures& figures);
    // The cursor's image position, or the rubber band's; empty when the mouse
    // leaves.
    void statusMessage(const QString& text);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double factor() const;
    // The device pixel a mouse position lies in.
    QPoint devicePixel(const QPointF& position) const;
    // The widget rectangle that covers a rectangle of device pixels.
    QRect widgetRect(const QRect& device) const;
    void pick(const QRect& area);
    void showStatus(const QString& text);
    void updateMarkerVisibility();
    // p in device pixels.
    void placePickMarker(const QPoint& p);

    int m_zoomIndex = 7;
    CPickMarker* m_pickMarker = nullptr;
    CSpreadMeasurer* m_spreadMeasurer = nullptr;
    int m_pickSize = 1;
    PixelReading m_reading;
    ColourAveragingMode m_averagingMode = ColourAveragingMode::Rgb;
    int m_markerLineWidth = 1;
    bool m_markerSuppressed = true;
    bool m_mouseInside = false;
    PickMethod m_pickMethod = PickMethod::Click;
    bool m_dragging = false;
    QRubberBand* m_rubberBand = nullptr;
    // The press that started a drag, and the band from it to the mouse, in
    // device pixels.
    QPoint m_dragStart;
    QRect m_band;
    QImage m_sampledImage;
    // Never null: an empty display until the view gives its own.
    const DisplayImage* m_shownImage = nullptr;
    QList<QRect> m_selectionMarkers;
    QString m_statusText;
};

#endif
