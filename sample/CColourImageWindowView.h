#ifndef TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H
#define TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H

#include <QScrollArea>

class CColourImageWindow;
class CImageWidget;
class QImage;

// The scroll area on the right of the Sample and Match page that shows the
// image being sampled, zoomed in fixed steps, over a checkerboard.
class CColourImageWindowView : public QScrollArea
{
    Q_OBJECT

public:
    explicit CColourImageWindowView(CColourImageWindow* page);
    ~CColourImageWindowView() override;

    void setImage(QImage* image);
    // ZoomOut (6), ZoomIn (7) or ZoomActualSize (8).
    void zoom(int command);
    int zoomIndex() const { return m_zoomIndex; }
    void setRubberBandMode(bool on);
    CImageWidget* imageWidget() const { return m_imageWidget; }

    CColourImageWindow* page() const { return m_page; }
    // The image as loaded, which is sampled; never carries markers.
    const QImage& loadedImage() const { return *m_loadedImage; }
    // The loaded image over the checkerboard, as shown at actual size.
    const QImage& displayImage() const { return *m_displayImage; }

private:
    void applyZoom(double previousFactor);

    CColourImageWindow* m_page = nullptr;
    CImageWidget* m_imageWidget = nullptr;
    QImage* m_loadedImage = nullptr;
    QImage* m_displayImage = nullptr;
    int m_zoomIndex = 7;
};

#endif
