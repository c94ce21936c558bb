#ifndef TINTWISE_WIDGETS_NAMELENGTHHINT_H
#define TINTWISE_WIDGETS_NAMELENGTHHINT_H

class QLabel;
class QLineEdit;
class QWidget;

// Most characters a typed name (of a colour or a table) may have, in every
// dialog that takes one. Within it a table's file name stays well inside the
// 255 bytes a file system allows, whatever the characters.
constexpr int typedNameMaxLength = 64;

// Limits edit to typedNameMaxLength characters (or to the length of a longer
// text already in it, a name read from a file, so that it is not cut) and
// returns a label, owned by parent, that says so while the text is at the
// limit: a key pressed there is otherwise dropped without a word. The label
// keeps its room while hidden, so the dialog does not change size. Object
// name "nameLengthHint".
QLabel* addNameLengthHint(QLineEdit* edit, QWidget* parent);

#endif
