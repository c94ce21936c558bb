#ifndef TINTWISE_SAMPLE_SELECTIONMARKERS_H
#define TINTWISE_SAMPLE_SELECTIONMARKERS_H

class CMultipleSelect;
class QImage;

// Frames and numbers the used items of the multiple selection (the page's
// eight items) on image, inverting the pixels they cover, so that they show
// on any colour. Item i is numbered i + 1.
void paintSelectionMarkers(QImage& image, const CMultipleSelect* items);

#endif
