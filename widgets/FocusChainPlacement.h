#ifndef TINTWISE_WIDGETS_FOCUSCHAINPLACEMENT_H
#define TINTWISE_WIDGETS_FOCUSCHAINPLACEMENT_H

class QWidget;

// Moves widget to just after anchor in their window's focus chain; a
// compound widget (one whose focus proxy is inside it, a tab widget) takes
// the focus children that follow it along. A widget built after its window
// joins the end of the chain: this gives it the place it would have had
// built beside anchor. Either may be one that takes no focus.
void placeInFocusChainAfter(QWidget* anchor, QWidget* widget);

#endif
