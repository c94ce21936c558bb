#ifndef TINTWISE_SAMPLE_CMULTIPLESELECTIONSTRIP_H
#define TINTWISE_SAMPLE_CMULTIPLESELECTIONSTRIP_H

#include "colour/ColourMetaTypes.h"
#include "sample/CMultipleSelect.h"

#include <QList>
#include <QRect>
#include <QWidget>

class CAppSettings;
class QAction;
class QLabel;
class QToolButton;

// The multiple selection beside the picking controls: up to eight picks,
// each with its number, a swatch and a button that removes it. Used items
// always fill positions 0 to count() - 1. After every addition or removal it
// emits the average of its items and the areas to mark on the image.
class CMultipleSelectionStrip : public QWidget
{
    Q_OBJECT

public:
    // selectionButton and clearButton carry the page's Multiple Selection and
    // Clear Multiple Selection commands; the strip lays them out.
    // The picks are averaged and their tool tips formatted as settings say.
    CMultipleSelectionStrip(const CAppSettings& settings, QToolButton* selectionButton, QToolButton* clearButton,
                            QWidget* parent = nullptr);

    // A ninth pick is dropped and the maximum label tells the user so.
    void add(const RgbColour& colour, const QRect& rectangle);
    void add(const PickedColour& pick, const QRect& rectangle);
    // The colour space the picks come from, for their averages.
    void setProfile(const ColourProfile& profile) { m_profile = profile; }
    // Frees every item; neither averages nor asks for the markers again.
    void clearAll();
    // A change of selection mode: frees every item and removes the markers.
    void reset();

    // The eight items, used or free.
    const CMultipleSelect* items() const { return m_items; }
    int count() const { return m_count; }
    // The sampled areas of the used items, in position order.
    QList<QRect> rectangles() const;

public slots:
    // Removes the item at position; the later items move one number down.
    void clearItem(int position);

signals:
    // The average of the items (averaged as "Colour/rgbAverage" says) after
    // an addition or removal that leaves at least one.
    void averageChanged(const PickedColour& average);
    // The areas to mark on the image, after every change of the items.
    void rectanglesChanged(const QList<QRect>& rectangles);
    // The number of items changed (the page enables Clear Multiple Selection by it).
    void countChanged(int count);

private:
    void freeAll();
    void setCount(int count);
    void reaverage();

    const CAppSettings& m_settings;
    CMultipleSelect m_items[MultipleSelectionMaximum];
    int m_count = 0;
    ColourProfile m_profile;
    QLabel* m_maximumLabel = nullptr;
};

#endif
