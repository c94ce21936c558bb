#ifndef TINTWISE_LIBRARY_LIBRARYMESSAGES_H
#define TINTWISE_LIBRARY_LIBRARYMESSAGES_H

#include <QString>

class QWidget;

// The message boxes of library maintenance, titled "Tintwise". Their texts
// carry names the user typed (tables, colours, files), so they are plain
// text: a name such as "<b>Reds" is shown as typed, never as markup.

// A critical box with one OK button.
void showLibraryError(QWidget* parent, const QString& text);
// An information box with one OK button.
void showLibraryInformation(QWidget* parent, const QString& text);
// A question with Yes and No; true only for Yes.
bool askLibraryQuestion(QWidget* parent, const QString& text);

#endif
