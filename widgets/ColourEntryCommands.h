#ifndef TINTWISE_WIDGETS_COLOURENTRYCOMMANDS_H
#define TINTWISE_WIDGETS_COLOURENTRYCOMMANDS_H

#include "colour/ColourTypes.h"

#include <QList>
#include <QString>
#include <QUndoCommand>
#include <QVector>

class CColourEntryModel;
struct ColourEntry;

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

// Removes the entries at rows (any order; duplicates count once), which
// the command holds while they are out of the table.
class CRemoveEntriesCommand : public QUndoCommand
{
public:
    CRemoveEntriesCommand(CColourEntryModel* model, QVector<int> rows);
    ~CRemoveEntriesCommand() override;
    // The rows in range it removes.
    int rowCount() const { return m_rows.size(); }
    void undo() override;
    void redo() override;

private:
    CColourEntryModel* m_model;
    QVector<int> m_rows;
    QList<ColourEntry*> m_taken;
};

// Inserts entry at row; the command owns the entry while it is out.
class CInsertEntryCommand : public QUndoCommand
{
public:
    CInsertEntryCommand(CColourEntryModel* model, int row, ColourEntry* entry, QUndoCommand* parent = nullptr);
    ~CInsertEntryCommand() override;
    void undo() override;
    void redo() override;

private:
    CColourEntryModel* m_model;
    int m_row;
    ColourEntry* m_entry;
    bool m_inTable = false;
};

// Adds entry to the table and sorts it by name, as one reset; undo puts the
// order back as it was. The command owns the entry while it is out.
class CSortedAddCommand : public QUndoCommand
{
public:
    CSortedAddCommand(CColourEntryModel* model, ColourEntry* entry);
    ~CSortedAddCommand() override;
    void undo() override;
    void redo() override;

private:
    CColourEntryModel* m_model;
    ColourEntry* m_entry;
    QList<ColourEntry*> m_before;
    QList<ColourEntry*> m_after;
    bool m_inTable = false;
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
    QList<ColourEntry*> m_before;
};

#endif
