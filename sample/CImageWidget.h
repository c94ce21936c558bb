#ifndef TINTWISE_SAMPLE_CIMAGEWIDGET_H
#define TINTWISE_SAMPLE_CIMAGEWIDGET_H

#include <QLabel>

class CColourImageWindowView;
class CMultipleSelect;

// The zoomed image inside the view; picks colours with the mouse. (Skeleton.)
class CImageWidget : public QLabel
{
    Q_OBJECT

public:
    explicit CImageWidget(CColourImageWindowView* view);

    void setPickSize(int n);
    int pickSize() const { return m_pickSize; }
    // items: the page's eight multiple-selection items.
    void drawSelectionMarkers(const CMultipleSelect* items);

private:
    CColourImageWindowView* m_view = nullptr;
    int m_pickSize = 1;
};

#endif
