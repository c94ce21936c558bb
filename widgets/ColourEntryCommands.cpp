#include "widgets/ColourEntryCommands.h"

#include "tables/CColourTable.h"
#include "widgets/CColourEntryModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString commandText(const char* text)
{
    return QCoreApplication::translate("ColourEntryCommands", text);
}

} // namespace

CRenameEntryCommand::CRenameEntryCommand(CColourEntryModel* model, int row, const QString& oldName,
                                         const QString& newName)
    : QUndoCommand(commandText("Rename")), m_model(model), m_row(row), m_oldName(oldName), m_newName(newName)
{
}

void CRenameEntryCommand::undo()
{
    m_model->setEntryName(m_row, m_oldName);
}

void CRenameEntryCommand::redo()
{
    m_model->setEntryName(m_row, m_newName);
}

CRecolourEntryCommand::CRecolourEntryCommand(CColourEntryModel* model, int row, const RgbColour& oldColour,
                                             const RgbColour& newColour)
    : QUndoCommand(commandText("Change Colour"))
    , m_model(model)
    , m_row(row)
    , m_oldColour(oldColour)
    , m_newColour(newColour)
{
}

void CRecolourEntryCommand::undo()
{
    m_model->setEntryColour(m_row, m_oldColour);
}

void CRecolourEntryCommand::redo()
{
    m_model->setEntryColour(m_row, m_newColour);
}

CRemoveEntriesCommand::CRemoveEntriesCommand(CColourEntryModel* model, QVector<int> rows)
    : QUndoCommand(commandText("Delete")), m_model(model), m_rows(std::move(rows))
{
    std::sort(m_rows.begin(), m_rows.end());
    m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
    const int count = m_model->entryTable()->count();
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [count](int row) { return row < 0 || row >= count; }),
                 m_rows.end());
}

void CRemoveEntriesCommand::undo()
{
    m_model->putRows(m_rows, m_taken);
    m_taken.clear();
}

void CRemoveEntriesCommand::redo()
{
    m_taken = m_model->takeRows(m_rows);
}

CInsertEntryCommand::CInsertEntryCommand(CColourEntryModel* model, int row, const ColourEntry& entry,
                                         QUndoCommand* parent)
    : QUndoCommand(commandText("Add"), parent), m_model(model), m_row(row), m_entry(entry)
{
}

void CInsertEntryCommand::undo()
{
    m_model->takeRows({m_row});
}

void CInsertEntryCommand::redo()
{
    m_model->putRows({m_row}, {m_entry});
}

CSortedAddCommand::CSortedAddCommand(CColourEntryModel* model, const ColourEntry& entry)
    : QUndoCommand(commandText("Add")), m_model(model), m_entry(entry)
{
}

void CSortedAddCommand::undo()
{
    m_model->takeSortedAdd(m_order);
}

void CSortedAddCommand::redo()
{
    m_order = m_model->addSorted(m_entry, m_order);
}

CSortEntriesCommand::CSortEntriesCommand(CColourEntryModel* model, QUndoCommand* parent)
    : QUndoCommand(commandText("Sort"), parent), m_model(model)
{
}

void CSortEntriesCommand::undo()
{
    m_model->setOrder(CColourTable::inverseOrder(m_order));
}

void CSortEntriesCommand::redo()
{
    if (m_order.isEmpty())
        m_order = m_model->entryTable()->sortedOrder();
    m_model->setOrder(m_order);
}
