#ifndef TINTWISE_WIDGETS_DIALOGBUTTONROW_H
#define TINTWISE_WIDGETS_DIALOGBUTTONROW_H

#include "widgets/HelpRoute.h"

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The thin horizontal rule the dialogs put above their buttons: an untitled,
// flat group box at most 2 pixels high.
QGroupBox* createDialogRule(QWidget* parent = nullptr);

// Whether a dialog's foot has a Help button.
enum class HelpButton { None, Shown };

// The buttons of a dialog's foot, parented to dialog: "&Help" (only when
// HelpButton::Shown, with F1 in the dialog's window pressing it), a stretch, "&OK" (the default button) and "&Cancel". The row
// layout is not yet in any layout; connecting the buttons is the dialog's job.
struct DialogButtons
{
    QHBoxLayout* row = nullptr;
    QPushButton* help = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
DialogButtons createDialogButtons(QWidget* dialog, HelpButton help);

// The shared foot of a dialog: the rule above the buttons, added to layout.
DialogButtons addDialogButtonRow(QBoxLayout* layout, QWidget* dialog, HelpButton help);

// F1 in the window of a dialog without a Help button (the tip, About, the
// new-version check) asks help for page, as F1 does in every other dialog.
void addHelpKey(QWidget* dialog, const HelpRoute& help, const QString& page);

#endif
