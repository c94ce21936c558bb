#ifndef TINTWISE_SAMPLE_CCOLOURDISPLAY_H
#define TINTWISE_SAMPLE_CCOLOURDISPLAY_H

#include "colour/ColourText.h"
#include "colour/ColourTypes.h"
#include "sampling/PickedColour.h"

#include <QWidget>

class QLabel;

// The current colour beside the picking controls: the legend, a swatch, and
// the R, G, B values (in the current "Colour/rgbFormat") beside the L*, a*,
// b* values, two decimals each, and a CMYK image's inks. Without a colour
// everything is hidden but keeps its place, so that the panel does not move.
// A colour (colour data or text that reads as one) dropped on it is offered
// by colourDropped.
class CColourDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit CColourDisplay(QWidget* parent = nullptr);

    // A pick: the file's values (rgbDecimals in the decimal format: 4 show a
    // 16-bit pick's precision), its L*a*b*, and its sRGB in the swatch, whose
    // tool tip tells when the colour lies outside what sRGB can show.
    void showPick(const PickedColour& pick, int rgbDecimals);
    // The image's colour space ("Display P3", "sRGB (no profile)"); empty
    // without an image.
    void setColourSpace(const QString& name);
    // How alike the pick's pixels are, short ("textured (ΔE00 0.42 / 1.30)"),
    // with the whole account in its tool tip; empty for none.
    void setSpread(const QString& text, const QString& toolTip);
    // The line that names the colour space, with the pick's uniformity at its
    // right, for the page to place where it has the panel's width; it shows
    // and hides with the values.
    QWidget* colourSpaceLine() const;
    // A CMYK pick's inks as the panel shows them ("C:0.0% M:100.0% ...").
    static QString inksText(const CmykColour& inks);
    // No colour: an empty, borderless swatch and no texts.
    void clear();
    // The display format of the RGB texts ("Colour/rgbFormat"); the texts
    // shown are written again in it.
    void setRgbFormat(int format);

signals:
    void colourDropped(const TextColour& colour);
    // Something dropped that is no colour, and why.
    void dropRefused(const QString& reason);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setTextsVisible(bool visible);
    void showRgb();

    PickedColour m_pick;
    int m_rgbDecimals = 2;
    int m_rgbFormat = 0;
    bool m_shown = false;
    QWidget* m_colourSpaceLine = nullptr;
    QLabel* m_colourSpaceLabel = nullptr;
    QLabel* m_spreadLabel = nullptr;
    QLabel* m_inksLabel = nullptr;
    QWidget* m_swatchBox = nullptr;
    QLabel* m_swatch = nullptr;
    QLabel* m_legendLabel = nullptr;
    QLabel* m_rgbCaptions[3] = {};
    QLabel* m_rgbValues[3] = {};
    QLabel* m_labCaptions[3] = {};
    QLabel* m_labValues[3] = {};
};

#endif
