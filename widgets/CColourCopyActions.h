#ifndef TINTWISE_WIDGETS_CCOLOURCOPYACTIONS_H
#define TINTWISE_WIDGETS_CCOLOURCOPYACTIONS_H

#include "colour/ColourText.h"
#include "widgets/ColourClipboard.h"

#include <QObject>
#include <QVector>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The copy commands of a place that shows colours: Copy (Ctrl+C) and a
// "Copy As" menu of the five texts (hex, CSS rgb(), CSS lab(), decimal,
// name with hex). The choice made last in any Copy As menu is what every
// Copy copies from then on. The colours come from the function given, asked
// at the moment of copying (empty: nothing to copy).
//
// Object names for tests: "copyColour", and "copyAs<Hex|CssRgb|CssLab|
// Decimal|NameWithHex>" for the menu's actions.
class CColourCopyActions : public QObject
{
    Q_OBJECT

public:
    using Colours = std::function<QVector<ClipboardColour>()>;

    // Copy's shortcut works while shortcutWidget or a child of it has the
    // focus.
    CColourCopyActions(QWidget* shortcutWidget, Colours colours);

    QAction* copyAction() const { return m_copy; }
    QMenu* copyAsMenu() const { return m_copyAs; }
    // Copy, then the Copy As menu.
    void addTo(QMenu* menu) const;
    // Enables Copy and Copy As (when there is something to copy).
    void setEnabled(bool enabled);

    // What Copy copies: the last choice made (hex until one is made).
    static ColourCopyFormat lastFormat();

public slots:
    void copy();

private:
    void copyAs(ColourCopyFormat format);

    Colours m_colours;
    QAction* m_copy = nullptr;
    QMenu* m_copyAs = nullptr;
    QActionGroup* m_group = nullptr;
};

#endif
