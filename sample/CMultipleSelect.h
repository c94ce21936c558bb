#ifndef TINTWISE_SAMPLE_CMULTIPLESELECT_H
#define TINTWISE_SAMPLE_CMULTIPLESELECT_H

#include "colour/ColourMetaTypes.h"
#include "sampling/PickedColour.h"

#include <QObject>
#include <QRect>

class QAction;
class QFrame;
class QIcon;
class QLabel;
class QToolButton;
class QWidget;

// One item of the multiple selection: its row in the strip and its pick.
class CMultipleSelect : public QObject
{
    Q_OBJECT

public:
    CMultipleSelect() = default;

    // Builds the item's row, whose button triggers clearAction (shown by
    // clearIcon, one icon for every item); returns its frame.
    QWidget* createWidget(int position, const QIcon& clearIcon);
    // The tool tip shows the RGB values in rgbFormat ("Colour/rgbFormat").
    void setPick(const PickedColour& pick, int rgbFormat);

    QFrame* frame = nullptr;
    QLabel* swatch = nullptr;
    QWidget* swatchBox = nullptr;
    QToolButton* clearButton = nullptr;
    QAction* clearAction = nullptr;
    // The sampled image area in image pixels, inclusive.
    QRect rectangle;
    bool used = false;
    // The file's values (pick.rgb), and the whole pick.
    RgbColour colour;
    PickedColour pick;
};

// The most items a multiple selection holds.
constexpr int MultipleSelectionMaximum = 8;

#endif
