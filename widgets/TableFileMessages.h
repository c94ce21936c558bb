#ifndef TINTWISE_WIDGETS_TABLEFILEMESSAGES_H
#define TINTWISE_WIDGETS_TABLEFILEMESSAGES_H

#include <QString>

class CColourTable;
class QWidget;

// The message boxes of loading and saving colour tables. They live in the GUI
// library so that the core, which reads and writes the files, needs no widgets.

// load() with its failures shown in critical message boxes owned by parent;
// displayName is the table's name as the user sees it.
bool loadTableWithMessages(CColourTable* table, QWidget* parent, const QString& displayName,
                           const QString& fileName);

// The answers to a file that changed on disk since it was read.
enum class ChangedFileAnswer { Reload, Overwrite, Cancel };
// Asks what to do with fileName, changed by someone else since it was read:
// reload it (losing the changes made here), overwrite it (losing the other
// changes), or cancel.
ChangedFileAnswer askAboutChangedFile(QWidget* parent, const QString& fileName);

// "Error in line N: what is wrong with it." for a table or data set that
// did not load, problem as readColourTable gives it.
QString badLineMessage(qint64 lineNumber, const QString& problem);

// What to say of a table or data set (named name) holding more colours than
// one may hold.
QString tooManyColoursMessage(const QString& name);

// Whether saving over a file that exists asks first.
enum class OverwriteQuestion { Ask, DontAsk };

// saveColourTableFile with its refusals and failures shown in critical
// message boxes owned by parent, after asking before a file that exists is
// overwritten when question is Ask. True when the whole file was written;
// the table then remembers the file as written (fileStamp).
bool saveTableWithMessages(CColourTable& table, QWidget* parent, const QString& fileName,
                           OverwriteQuestion question);

#endif
