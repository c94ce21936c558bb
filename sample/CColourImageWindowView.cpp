#include "sample/CColourImageWindowView.h"

#include "colour/ColourProfile.h"

#include "sample/CColourImageWindow.h"
#include "sample/CImageWidget.h"
#include "sampling/DisplayImage.h"
#include "sampling/ImageRelease.h"
#include "sampling/ZoomFactors.h"

#include <QImage>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

CColourImageWindowView::CColourImageWindowView(CColourImageWindow* page)
    : QScrollArea(page)
    , m_loadedImage(new QImage)
    , m_display(new DisplayImage)
{
    setObjectName(QStringLiteral("imageView"));
    setBackgroundRole(QPalette::Dark);
    m_imageWidget = new CImageWidget(this);
    setWidget(m_imageWidget);
    setAlignment(Qt::AlignCenter);
    m_imageWidget->hide();
    show();
}

CColourImageWindowView::~CColourImageWindowView()
{
    // No image of this view is still being let go of when the program ends.
    waitForImageReleases();
    delete m_loadedImage;
    delete m_display;
}

bool CColourImageWindowView::setImage(QImage* image)
{
    if (!image || image->isNull())
        return false;
    // Indexed images are sampled and painted as 32-bit colour; one with a
    // transparent colour keeps its alpha so that the checkerboard shows.
    QImage loaded = *image;
    if (loaded.format() == QImage::Format_Indexed8)
        loaded = loaded.convertToFormat(loaded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The loaded image shares the caller's pixels, and an opaque 32-bit image
    // is its own display image; any other gets a display copy, reserved here
    // and made where it is shown.
    if (loaded.isNull() || !m_display->setImage(loaded))
        return false;

    // The last image is let go of on another thread once nothing here holds
    // it: freeing a large photo's pages would hold back the new one's frame.
    QImage previous = std::exchange(*m_loadedImage, loaded);
    *image = loaded;
    m_imageWidget->setImages(*m_loadedImage, *m_display);
    if (previous.constBits() != loaded.constBits())
        releaseInBackground({std::move(previous)});
    m_imageWidget->resize(m_imageWidget->sizeHint());
    m_imageWidget->show();
    m_imageWidget->setMarkerSuppressed(m_imageWidget->pickMethod() == PickMethod::RubberBand);
    // The page goes back to actual size; the new image starts at its top-left
    // corner, wherever the last one was scrolled to.
    emit imageShown();
    // An image larger than the view opens whole, at the largest step that
    // shows it so. (A view in no shown window has no size to fit.)
    if (window()->isVisible() && fitZoomIndex() < ZoomIndexActualSize)
        zoom(ZoomStepFit);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    return true;
}

int CColourImageWindowView::fitZoomIndex() const
{
    // The viewport as it is without scroll bars, which a whole image needs
    // none of, in device pixels, the unit of the zoom steps.
    const QSize room = maximumViewportSize() * m_imageWidget->pixelRatio();
    return ::fitZoomIndex(m_loadedImage->size(), room);
}

bool CColourImageWindowView::setDisplayProfile(const ColourProfile& profile)
{
    if (m_loadedImage->isNull())
        return true;
    // The display setImage built is already the unconverted one.
    if (!profile.isValid() && !m_display->converted()) {
        m_display->releaseSpare();
        return true;
    }
    const bool shown = m_display->setProfile(profile);
    m_imageWidget->setShownImage(*m_display);
    return shown;
}

const QImage& CColourImageWindowView::displayImage() const
{
    return m_display->whole();
}

void CColourImageWindowView::zoom(int step)
{
    const double previousFactor = factorForZoomIndex(m_zoomIndex);
    switch (step) {
    case ZoomStepActualSize:
        m_zoomIndex = ZoomIndexActualSize;
        break;
    case ZoomStepIn:
        m_zoomIndex = std::min(m_zoomIndex + 1, ZoomIndexMaximum);
        break;
    case ZoomStepOut:
        m_zoomIndex = std::max(m_zoomIndex - 1, ZoomIndexMinimum);
        break;
    case ZoomStepFit:
        m_zoomIndex = fitZoomIndex();
        break;
    default:
        return;
    }
    m_imageWidget->setZoomIndex(m_zoomIndex);
    applyZoom(previousFactor);
}

void CColourImageWindowView::applyZoom(double previousFactor)
{
    // The widget is never resized by the scroll area (its resizable flag
    // stays off, as QScrollArea starts): only the image widget is resized and
    // repainted. Setting the flag again, even to its value, would ask the
    // page for a new layout and repaint the whole window a second time.
    emit zoomIndexChanged(m_zoomIndex);

    // The image point at the centre of the viewport, read before the resize:
    // shrinking the widget clamps the scroll positions to its new, smaller
    // range. Read from the widget's place in the viewport, it is also right
    // while the image still fits and is shown centred without scrolling.
    // Image pixels lie on device pixels, r of them to a widget pixel.
    const double r = m_imageWidget->pixelRatio();
    const double centre[2] = {
        (viewport()->width() / 2.0 - m_imageWidget->x()) * r / previousFactor,
        (viewport()->height() / 2.0 - m_imageWidget->y()) * r / previousFactor,
    };

    const double f = factorForZoomIndex(m_zoomIndex);
    m_imageWidget->resize(m_imageWidget->zoomedSize(f));

    // Keep that point at the centre of the viewport, as far as the ends of
    // the image allow (the page step is the viewport's extent after the
    // resize, which may have added or removed a scroll bar). A step that
    // keeps the factor (actual size at actual size) leaves the view alone.
    if (f != previousFactor) {
        QScrollBar* const bars[2] = {horizontalScrollBar(), verticalScrollBar()};
        for (int i = 0; i < 2; ++i)
            bars[i]->setValue(static_cast<int>(std::lround(centre[i] * f / r - bars[i]->pageStep() * 0.5)));
    }
    m_imageWidget->update();
    m_imageWidget->refreshPickMarker();
}

void CColourImageWindowView::setPickMethod(PickMethod method)
{
    const bool rubberBand = method == PickMethod::RubberBand;
    if (rubberBand)
        unsetCursor();
    m_imageWidget->setMarkerSuppressed(rubberBand);
    m_imageWidget->setPickMethod(method);
}
