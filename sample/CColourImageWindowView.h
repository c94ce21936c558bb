#ifndef TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H
#define TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H

#include <QScrollArea>

class CColourImageWindow;
class CImageWidget;
class QImage;

// The scroll area that shows the image being sampled. (Skeleton.)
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

private:
    CColourImageWindow* m_page = nullptr;
    CImageWidget* m_imageWidget = nullptr;
    int m_zoomIndex = 7;
};

#endif
