#ifndef TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H
#define TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H

#include "sample/PickModes.h"

#include <QScrollArea>

class CColourImageWindow;
class ColourProfile;
class CImageWidget;
class DisplayImage;
class QImage;

// The scroll area on the right of the Sample and Match page that shows the
// image being sampled, zoomed in fixed steps, over a checkerboard. It tells
// its page what happened by signals; the page is only its parent.
class CColourImageWindowView : public QScrollArea
{
    Q_OBJECT

public:
    explicit CColourImageWindowView(CColourImageWindow* page);
    ~CColourImageWindowView() override;

    // Shows image, made 32-bit first when it is indexed (the caller's image
    // too). False, with the view as it was, when there is no memory for the
    // copies it needs: the view never goes blank on a new image.
    bool setImage(QImage* image);
    // Shows the image converted from profile to sRGB, so that it looks as the
    // file means it (an invalid profile: as the file's numbers are), made
    // only where it is shown. The loaded image, which is sampled, keeps the
    // file's values. False, with the image shown as it is, when the image
    // and a converted copy would not fit in memory or in the bound on an
    // image's pixels.
    bool setDisplayProfile(const ColourProfile& profile);
    // One ZoomStep: out, in, actual size, or fit (the largest step that
    // shows the whole image in the view).
    void zoom(int step);
    int zoomIndex() const { return m_zoomIndex; }
    // The zoom index that Fit to window takes now.
    int fitZoomIndex() const;
    void setPickMethod(PickMethod method);
    CImageWidget* imageWidget() const { return m_imageWidget; }

    // The image as loaded, which is sampled; never carries markers.
    const QImage& loadedImage() const { return *m_loadedImage; }
    // The loaded image over the checkerboard, as shown at actual size, made
    // whole where it is not yet (painting makes only what it shows).
    const QImage& displayImage() const;
    // What the view shows, made tile by tile as it is painted.
    const DisplayImage& display() const { return *m_display; }

signals:
    // A new image is shown; its page resets its sampling state.
    void imageShown();
    // After every zoom command, with the new zoom index.
    void zoomIndexChanged(int zoomIndex);

private:
    void applyZoom(double previousFactor);

    CImageWidget* m_imageWidget = nullptr;
    QImage* m_loadedImage = nullptr;
    DisplayImage* m_display = nullptr;
    int m_zoomIndex = 7;
};

#endif
