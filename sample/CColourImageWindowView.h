#ifndef TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H
#define TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H

#include <QScrollArea>

class CColourImageWindow;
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

private:
    CColourImageWindow* m_page = nullptr;
    int m_zoomIndex = 7;
};

#endif
