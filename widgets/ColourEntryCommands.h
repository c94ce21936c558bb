#ifndef TINTWISE_WIDGETS_COLOURENTRYCOMMANDS_H
#define TINTWISE_WIDGETS_COLOURENTRYCOMMANDS_H

#include "colour/ColourTypes.h"
#include "tables/ColourEntry.h"

#include <QList>
#include <QString>
#include <QUndoCommand>
#include <QVector>

class CColourEntryModel;

// The edits of a colour table as undo commands over its model. Rows are the
// model's (the table's own), never a sorted or filtered view's: the stack is
// linear, so a command's rows are the table's rows again whenever it is
// undone or redone.

class CRenameEntryCommand : public QUndoCommand
{
public:
    CRenameEntryCommand(CColourEntryModel* model, int row, const QString& oldName, const QString& newName);
    void undo() override;
    void redo() override;

private:
    CColourEntryModel* m_model;
    int m_row;
    QString m_oldName;
    QString m_newName;
};

class CRecolourEntryCommand : public QUndoCommand
{
public:
    CRecolourEntryCommand(CColourEntryModel* model, int row, const RgbColour& oldColour, const RgbColour& newColour);
    void undo() override;
    void redo() override;

private:
    CColourEntryModel* m_model;
    int m_row;
    RgbColour m_oldColour;
    RgbColour m_newColour;
};

// Removes the entries at rows (any order; duplicates count once), whose
// copies the command holds while they are out of the table.
class CRemoveEntriesCommand : public QUndoCommand
{
public:
    CRemoveEntriesCommand(CColourEntryModel* model, QVector<int> rows);
    // The rows in range it removes.
    int rowCount() const { return m_rows.size(); }
    void undo() override;
    void redo() override;

private:
    CColourEntryModel* m_model;
    QVector<int> m_rows;
    QList<ColourEntry> m_taken;
};

// Inserts entry at row.
class CInsertEntryCommand : public QUndoCommand
{
public:
    CInsertEntryCommand(CColourEntryModel* model, int row, const ColourEntry& entry, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    CColourEntryModel* m_model;
    int m_row;
    ColourEntry m_entry;
};

// Adds entry to the table and sorts it by name, as one reset; undo puts the
// order back as it was and takes the entry out.
class CSortedAddCommand : public QUndoCommand
{
public:
    CSortedAddCommand(CColourEntryModel* model, const ColourEntry& entry);
    void undo() override;
    void redo() override;

private:
    CColourEntryModel* m_model;
    ColourEntry m_entry;
    // The sort's order over the table with the entry appended, found on the
    // first redo: each later redo starts from the same table.
    QVector<int> m_order;
};

// Sorts the table by name; undo puts the order back as it was.
class CSortEntriesCommand : public QUndoCommand
{
public:
    explicit CSortEntriesCommand(CColourEntryModel* model, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    CColourEntryModel* m_model;
    // Row i of the sorted table is the entry that was at m_order[i].
    QVector<int> m_order;
};

#endif
