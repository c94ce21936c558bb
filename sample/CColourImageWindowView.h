#ifndef TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H
#define TINTWISE_SAMPLE_CCOLOURIMAGEWINDOWVIEW_H

#include <QScrollArea>

class CColourImageWindow;
class ColourProfile;
class CImageWidget;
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
    // file means it (an invalid profile: as the file's numbers are). The
    // loaded image, which is sampled, keeps the file's values. Without the
    // memory for a converted copy the image is shown as it is.
    void setDisplayProfile(const ColourProfile& profile);
    // One ZoomStep: out, in, actual size, or fit (the largest step that
    // shows the whole image in the view).
    void zoom(int step);
    int zoomIndex() const { return m_zoomIndex; }
    // The zoom index that Fit to window takes now.
    int fitZoomIndex() const;
    void setRubberBandMode(bool on);
    CImageWidget* imageWidget() const { return m_imageWidget; }

    // The image as loaded, which is sampled; never carries markers.
    const QImage& loadedImage() const { return *m_loadedImage; }
    // The loaded image over the checkerboard, as shown at actual size.
    const QImage& displayImage() const { return *m_displayImage; }

signals:
    // A new image is shown; its page resets its sampling state.
    void imageShown();
    // After every zoom command, with the new zoom index.
    void zoomIndexChanged(int zoomIndex);

private:
    void applyZoom(double previousFactor);

    CImageWidget* m_imageWidget = nullptr;
    QImage* m_loadedImage = nullptr;
    QImage* m_displayImage = nullptr;
    // The display image was converted through a profile (setImage builds
    // it unconverted).
    bool m_displayConverted = false;
    int m_zoomIndex = 7;
};

#endif
