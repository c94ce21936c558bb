// The multiple selection of the Sample and Match page: up to eight picks whose
// average is the current colour.
#include "sample/CColourImageWindow.h"

#include "app/AppGlobals.h"
#include "app/CAppSettings.h"
#include "colour/ColourConversions.h"
#include "sample/CColourImageWindowView.h"
#include "sample/CImageWidget.h"

#include <QAction>
#include <QFrame>
#include <QLabel>

namespace {

void freeItem(CMultipleSelect& item)
{
    item.used = false;
    item.frame->hide();
}

} // namespace

void CColourImageWindow::redrawSelectionMarkers()
{
    m_view->imageWidget()->drawSelectionMarkers(m_items);
}

// The current colour becomes the average of the items; with none left the
// display keeps what it showed.
void CColourImageWindow::reaverageMultipleSelection()
{
    QList<RgbColour> colours;
    for (const CMultipleSelect& item : m_items) {
        if (item.used)
            colours.append(item.colour);
    }
    if (colours.isEmpty())
        return;
    const RgbColour average = averageColours(colours, appSettings().averagingMode());
    showColour(average.r, average.g, average.b, false);
}

void CColourImageWindow::addToMultipleSelection(const RgbColour& colour, const QRect& rectangle)
{
    if (m_itemCount < MultipleSelectionMaximum) {
        CMultipleSelect& item = m_items[m_itemCount];
        item.used = true;
        item.frame->show();
        item.rectangle = rectangle;
        item.setColour(colour);
        ++m_itemCount;
        commandAction(ClearMultipleSelection)->setEnabled(true);
        reaverageMultipleSelection();
    } else {
        m_maximumLabel->show();
    }
    redrawSelectionMarkers();
}

void CColourImageWindow::multiSelectClearItem(int position)
{
    // Only a used item has a clear button to press; anything else would
    // miscount the items.
    if (position < 0 || position >= MultipleSelectionMaximum || !m_items[position].used)
        return;

    freeItem(m_items[position]);
    for (int p = position; p + 1 < MultipleSelectionMaximum; ++p) {
        CMultipleSelect& item = m_items[p];
        const CMultipleSelect& next = m_items[p + 1];
        if (next.used) {
            item.used = true;
            item.frame->show();
            item.setColour(next.colour);
            item.rectangle = next.rectangle;
        } else {
            freeItem(item);
        }
    }
    freeItem(m_items[MultipleSelectionMaximum - 1]);

    const int before = m_itemCount;
    m_itemCount = qMax(m_itemCount - 1, 0);
    if (before < 2)
        commandAction(ClearMultipleSelection)->setEnabled(false);
    m_maximumLabel->hide();

    reaverageMultipleSelection();
    redrawSelectionMarkers();
}

void CColourImageWindow::multiSelectClearAll()
{
    for (CMultipleSelect& item : m_items)
        freeItem(item);
    commandAction(ClearMultipleSelection)->setEnabled(false);
    m_maximumLabel->hide();
    m_itemCount = 0;
}

void CColourImageWindow::resetMultipleSelection()
{
    for (CMultipleSelect& item : m_items)
        freeItem(item);
    redrawSelectionMarkers();
    m_itemCount = 0;
    commandAction(ClearMultipleSelection)->setEnabled(false);
    m_maximumLabel->hide();
}
