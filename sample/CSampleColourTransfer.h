#ifndef TINTWISE_SAMPLE_CSAMPLECOLOURTRANSFER_H
#define TINTWISE_SAMPLE_CSAMPLECOLOURTRANSFER_H

#include "colour/ColourText.h"
#include "sampling/PickedColour.h"
#include "widgets/ColourClipboard.h"

#include <QObject>
#include <QVector>

#include <functional>

class CColourCopyActions;
class QAction;
class QLineEdit;
class QMenu;
class QWidget;

// The Sample and Match page's ways of getting its colour in and out without
// an image: Copy and Copy As for the current colour, Paste Colour (Ctrl+V)
// from the clipboard (colour data, or text that reads as a colour), the
// "Colour value" entry beside the swatch, and a colour dropped on the swatch.
// A colour given reaches the page as colourGiven; text that is no colour as
// refused, and changes nothing.
//
// Object names for tests: "pasteColour", "colourValueEdit".
class CSampleColourTransfer : public QObject
{
    Q_OBJECT

public:
    // page holds the shortcuts; currentColour gives the colour to copy
    // (none: nothing to copy).
    CSampleColourTransfer(QWidget* page, std::function<QVector<ClipboardColour>()> currentColour);

    CColourCopyActions* copyActions() const { return m_copy; }
    QAction* pasteAction() const { return m_paste; }
    // The "Colour value" entry, for the page to place beside its swatch.
    QLineEdit* valueEdit() const { return m_valueEdit; }
    // Copy, Copy As and Paste Colour, for the swatch's context menu.
    void addTo(QMenu* menu) const;

public slots:
    void paste();
    // A drop's or the entry's colour, or the reason it is none.
    void takeColour(const TextColour& colour, const QString& area);
    void refuse(const QString& what, const QString& reason);

signals:
    // A colour given as a pick would give it, with the words for where it
    // came from ("Pasted colour").
    void colourGiven(const PickedColour& colour, const QString& area);
    // Why what was given is no colour, for the status bar.
    void refused(const QString& message);

private:
    void enterValue();

    CColourCopyActions* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QLineEdit* m_valueEdit = nullptr;
};

#endif
