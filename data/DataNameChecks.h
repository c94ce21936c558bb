#ifndef TINTWISE_DATA_DATANAMECHECKS_H
#define TINTWISE_DATA_DATANAMECHECKS_H

#include <QString>

class CDataColourTable;
class QWidget;

// The checks of a colour name typed for a data set, shared by the rename and
// add dialogs.

// The message refusing name, or an empty string when the data file can hold
// it (a '#' would cut it short when the file is read back).
QString dataNameRefusal(const QString& name);

// True when dataSet does not hold name yet, or the user agrees to use it a
// second time (a Yes/No question owned by parent).
bool confirmDataNameUse(QWidget* parent, const CDataColourTable& dataSet, const QString& name);

#endif
