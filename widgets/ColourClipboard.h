#ifndef TINTWISE_WIDGETS_COLOURCLIPBOARD_H
#define TINTWISE_WIDGETS_COLOURCLIPBOARD_H

#include "colour/ColourText.h"
#include "colour/ColourTypes.h"

#include <QString>
#include <QVector>

class QMimeData;

// A colour on its way to the clipboard or a drag: its name (may be empty),
// its sRGB and its L*a*b* (D65).
struct ClipboardColour
{
    QString name;
    RgbColour rgb;
    LabColour lab;
};

// Text and colour at once: one line per colour in format, and the first
// colour as colour data (QMimeData::setColorData), so that a Qt or KDE
// colour field it is dropped on or pasted into takes a colour. Null for no
// colours.
QMimeData* colourMimeData(const QVector<ClipboardColour>& colours, ColourCopyFormat format);

// Puts colourMimeData on the system clipboard (and the X selection).
void copyColoursToClipboard(const QVector<ClipboardColour>& colours, ColourCopyFormat format);

// The colour mime data carries: its colour data when it has some, else its
// text read by readColourText. False with *reason saying why otherwise.
bool colourFromMimeData(const QMimeData* data, TextColour* colour, QString* reason);

// Whether mime data may carry a colour (colour data or text), for a drag
// that has not been dropped yet.
bool mayCarryColour(const QMimeData* data);

#endif
