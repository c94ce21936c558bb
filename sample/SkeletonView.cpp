// Skeleton definitions so the shell links while the view is being built.
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageSource.h"
#include "sample/CImageWidget.h"

#include <QImage>

CColourImageWindowView::CColourImageWindowView(CColourImageWindow* page)
    : QScrollArea(page), m_page(page), m_imageWidget(new CImageWidget(this)) {}
CColourImageWindowView::~CColourImageWindowView() = default;
void CColourImageWindowView::setImage(QImage*) {}
void CColourImageWindowView::zoom(int) {}
void CColourImageWindowView::setRubberBandMode(bool) {}

CImageWidget::CImageWidget(CColourImageWindowView* view) : QLabel(view), m_view(view) {}
void CImageWidget::setPickSize(int n) { m_pickSize = n; }
void CImageWidget::drawSelectionMarkers(const CMultipleSelect*) {}

CImageSource::CImageSource(CMainWindow* owner) : m_owner(owner), m_image(new QImage) {}
CImageSource::~CImageSource() { delete m_image; }
bool CImageSource::open(int, const QString&) { return false; }
