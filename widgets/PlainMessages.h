#ifndef TINTWISE_WIDGETS_PLAINMESSAGES_H
#define TINTWISE_WIDGETS_PLAINMESSAGES_H

#include <QString>

class QWidget;

// Message boxes titled "Tintwise" whose texts carry names the user typed or
// chose (tables, colours, files), so they are plain text: a name such as
// "<b>Reds" is shown as typed, never as markup.

// A critical box with one OK button.
void showPlainError(QWidget* parent, const QString& text);
// An information box with one OK button.
void showPlainInformation(QWidget* parent, const QString& text);
// A question with Yes and No; true only for Yes.
bool askPlainQuestion(QWidget* parent, const QString& text);

#endif
