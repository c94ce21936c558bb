#include "data/CDataModel.h"

#include "colour/ColourFormat.h"
#include "data/DataNameChecks.h"
#include "data/GridButtonState.h"
#include "settings/Product.h"
#include "tables/CDataColourTable.h"
#include "tables/ColourTableFile.h"
#include "widgets/CTextInputDlg.h"
#include "widgets/ColourEntryCommands.h"

#include <QUndoStack>

#include <QCollator>
#include <QPersistentModelIndex>

#include <algorithm>

CDataModel::CDataModel(CDataColourTable* table, QWidget* page)
    : CColourEntryModel(table, page), m_page(page), m_table(table)
{
    connect(undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        m_modified = !clean;
        emit modifiedChanged(m_modified);
    });
    m_headerTexts << tr(" ") << tr("Colour Name") << tr("Red") << tr("Green") << tr("Blue") << tr("L*")
                  << tr("a*") << tr("b*") << tr("Edit") << tr("Delete") << tr(" ");
}

int CDataModel::rowCount(const QModelIndex& parent) const
{
    // A table: no record has children.
    return parent.isValid() ? 0 : m_table->count();
}

int CDataModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CDataModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_table->count())
        return QVariant();
    // Numbers line up on their decimal points.
    if (role == Qt::TextAlignmentRole && index.column() >= RedColumn && index.column() <= BColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const int row = index.row();
    // Read in place: only the name column copies the name.
    const RgbColour& colour = m_table->colour(row);
    const LabColour& lab = m_table->lab(row);
    switch (index.column()) {
    case SwatchColumn:
        return colourName(colour);
    case NameColumn:
        return m_table->name(row);
    case RedColumn:
    case GreenColumn:
    case BlueColumn: {
        // Always four decimals, whatever the RGB display setting says.
        const ColourComponentTexts texts = formatRgbComponents(colour, 4, true, 0);
        return index.column() == RedColumn ? texts.first
                                           : index.column() == GreenColumn ? texts.second : texts.third;
    }
    case LColumn:
        return QString::number(lab.L, 'f', 4);
    case AColumn:
        return QString::number(lab.a, 'f', 4);
    case BColumn:
        return QString::number(lab.b, 'f', 4);
    case EditColumn:
        return m_table->editStates().value(row);
    case DeleteColumn:
        return m_table->deleteStates().value(row);
    default:
        return QVariant();
    }
}

bool CDataModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int row = index.row();
    const int state = value.toInt();
    if (index.column() == EditColumn && row < m_table->editStates().size()) {
        if (m_table->editStates().at(row) == state)
            return true;
        m_table->setEditState(row, state);
    } else if (index.column() == DeleteColumn && row < m_table->deleteStates().size()) {
        if (m_table->deleteStates().at(row) == state)
            return true;
        m_table->setDeleteState(row, state);
    } else {
        return false;
    }
    // The view repaints the cell, so a button that loses its hover or pressed
    // look shows it at once.
    emit dataChanged(index, index, {Qt::DisplayRole});
    return true;
}

QVariant CDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QVariant();
    return m_headerTexts.at(section);
}

void CDataModel::setModified(bool modified)
{
    m_modified = modified;
    if (!modified)
        undoStack()->setClean();
    emit modifiedChanged(modified);
}

void CDataModel::afterEdit()
{
    // A rename or a change of order (an undo too) may leave the set out of
    // name order; an add into a sorted set keeps it.
    if (!m_keepsOrder)
        m_sorted = false;
}

void CDataModel::clearDataSet(ClearedSet cleared)
{
    beginResetModel();
    m_table->clear();
    m_table->setUntitled(cleared == ClearedSet::Untitled);
    endResetModel();
    undoStack()->clear();
    m_sorted = true;
}

void CDataModel::replaceDataSet(CDataColourTable& loaded)
{
    beginResetModel();
    m_table->swap(loaded);
    endResetModel();
    undoStack()->clear();
    // A file holds its colours in its own order.
    m_sorted = false;
}

void CDataModel::addColour(const QString& name, const RgbColour& colour)
{
    // A set known to be in order takes the colour at its place, one row
    // inserted, so that views follow it without starting again (a large
    // set's charts). Any other is sorted with it, which may move every row
    // (and resets every button state): one reset, whose undo puts the
    // order back.
    m_keepsOrder = true;
    if (!m_sorted) {
        undoStack()->push(new CSortedAddCommand(this, ColourEntry(name, colour)));
        m_keepsOrder = false;
        m_sorted = true;
        return;
    }
    // A sort is stable, so the colour goes after the names that sort as
    // equal to it.
    const int row = m_table->sortedRowFor(name);
    undoStack()->push(new CInsertEntryCommand(this, row, ColourEntry(name, colour)));
    m_keepsOrder = false;
    // Every button looks normal again, as after a sort.
    emit dataChanged(index(0, EditColumn), index(m_table->count() - 1, DeleteColumn), {Qt::DisplayRole});
}

bool CDataModel::renameRecord(int row, const QString& name)
{
    if (row < 0 || row >= m_table->count())
        return false;
    undoStack()->push(new CRenameEntryCommand(this, row, m_table->name(row), name));
    return true;
}

bool CDataModel::recolourRecord(int row, const RgbColour& colour)
{
    if (row < 0 || row >= m_table->count())
        return false;
    undoStack()->push(new CRecolourEntryCommand(this, row, m_table->colour(row), colour));
    return true;
}

bool CDataModel::removeRecord(int row)
{
    if (row < 0 || row >= m_table->count())
        return false;
    return removeRecords({row});
}

bool CDataModel::removeRecords(const QVector<int>& rows)
{
    auto* remove = new CRemoveEntriesCommand(this, rows);
    if (remove->rowCount() == 0) {
        delete remove;
        return false;
    }
    undoStack()->push(remove);
    return true;
}

void CDataModel::editRecord(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != this || index.row() >= m_table->count())
        return;
    // The row may move while the dialog is open (it is window-modal only).
    const QPersistentModelIndex record(index);
    const QString name = m_table->name(index.row());
    CTextInputDlg dialog(productName() + tr(" - Edit Record"), tr("Renaming:"), name, tr("New Name:"),
                         tr("Please enter a new name."), m_page, QString(), CTextInputDlg::NameStart::CurrentText);
    dialog.setTextCheck(&dataNameRefusal);
    if (dialog.exec() != QDialog::Accepted || !record.isValid())
        return;
    // Made the name the file will give back (commas semicolons, blanks
    // folded), so what the grid shows now is what a reload shows. The same
    // name again (or OK without a change) changes nothing.
    const QString newName = typedColourName(dialog.text());
    if (newName == m_table->name(record.row()))
        return;
    renameRecord(record.row(), newName);
}

void CDataModel::deleteRecord(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != this)
        return;
    removeRecord(index.row());
}
