#ifndef TINTWISE_SAMPLE_CCOLOURDISPLAY_H
#define TINTWISE_SAMPLE_CCOLOURDISPLAY_H

#include "colour/ColourTypes.h"

#include <QWidget>

class QLabel;

// The current colour beside the picking controls: the legend, a swatch, and
// the R, G, B values (in the current "Colour/rgbFormat") beside the L*, a*,
// b* values, two decimals each. Without a colour everything is hidden but
// keeps its place, so that the panel does not move.
class CColourDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit CColourDisplay(QWidget* parent = nullptr);

    void showColour(const RgbColour& colour);
    // No colour: an empty, borderless swatch and no texts.
    void clear();
    // The RGB texts again, after a change of display format.
    void refreshRgb();

private:
    void setTextsVisible(bool visible);

    RgbColour m_colour;
    QWidget* m_swatchBox = nullptr;
    QLabel* m_swatch = nullptr;
    QLabel* m_legendLabel = nullptr;
    QLabel* m_rgbCaptions[3] = {};
    QLabel* m_rgbValues[3] = {};
    QLabel* m_labCaptions[3] = {};
    QLabel* m_labValues[3] = {};
};

#endif
