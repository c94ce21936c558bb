#ifndef TINTWISE_WIDGETS_CCOLOURENTRYMODEL_H
#define TINTWISE_WIDGETS_CCOLOURENTRYMODEL_H

#include "colour/ColourTypes.h"
#include "tables/ColourEntry.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVector>

class CColourTable;
class QUndoStack;

// What the table editor's model and the data grid's model share: a row per
// entry of a colour table (not owned), in the table's order, the changes of
// its entries announced to the views, and the undo stack of the edits made
// to it. Every edit command (ColourEntryCommands) goes through these
// functions, so that an edit and its undo tell the views the same way.
class CColourEntryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    CColourEntryModel(CColourTable* table, QObject* parent);

    CColourTable* entryTable() const { return m_entryTable; }
    // One stack for the table: its clean state is the table as last saved.
    QUndoStack* undoStack() const { return m_undoStack; }

    // The column a rename repaints, and the columns a change of colour does.
    virtual int nameColumn() const = 0;
    virtual int firstColourColumn() const = 0;
    virtual int lastColourColumn() const = 0;

    // False, changing nothing, for a row out of range.
    bool setEntryName(int row, const QString& name);
    bool setEntryColour(int row, const RgbColour& colour);
    // Takes the entries at rows (ascending, distinct, in range) out and gives
    // them to the caller; inserts them back at their rows. A few runs of
    // rows are announced run by run; many are one reset, which a view over
    // a large table takes far sooner than thousands of removals.
    QList<ColourEntry> takeRows(const QVector<int>& rows);
    void putRows(const QVector<int>& rows, const QList<ColourEntry>& entries);
    // The same entries in another order (CColourTable::setOrder), as one reset.
    void setOrder(const QVector<int>& order);
    // Appends entry and reorders the table by order (over the table with the
    // entry), as one reset; an empty order stands for the sort's, which is
    // returned.
    QVector<int> addSorted(const ColourEntry& entry, QVector<int> order);
    // The inverse of addSorted(entry, order): the order as it was, then the
    // entry taken out, as one reset.
    void takeSortedAdd(const QVector<int>& order);
    // Sorts the table by name (CColourTable::sort), as one reset.
    void sortByName();
    // The table read again (fresh, whose entries it takes): one reset, and a
    // new undo stack, since the steps on it were made to another table.
    void replaceEntries(CColourTable& fresh);

signals:
    // An edit's rows came or went, or an entry changed (also on undo).
    void entriesEdited();

protected:
    // Called after each of the changes above (a derived model keeps what it
    // knows of the order).
    virtual void afterEdit() {}

private:
    CColourTable* m_entryTable;
    QUndoStack* m_undoStack;
};

// Rows as runs of consecutive rows: first and last of each, ascending.
QVector<QPair<int, int>> rowRuns(const QVector<int>& rows);

#endif
