#include "library/CEditTableModel.h"

#include "colour/ColourFormat.h"
#include "tables/CLibColourTable.h"

CEditTableModel::CEditTableModel(CLibColourTable* table, QObject* parent)
    : CColourEntryModel(table, parent), m_table(table)
{
}

int CEditTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table->count();
}

int CEditTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CEditTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const ColourEntry* entry = m_table->entry(index.row());
    switch (index.column()) {
    case SwatchColumn:
        if (role == SwatchColourRole)
            return colourName(entry->colour);
        break;
    case NameColumn:
        if (role == Qt::DisplayRole)
            return entry->name;
        break;
    case RenameColumn:
        if (role == Qt::ToolTipRole)
            return tr("Rename entry");
        break;
    case DeleteColumn:
        if (role == Qt::ToolTipRole)
            return tr("Delete entry");
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant CEditTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole) {
        if (section == SwatchColumn)
            return tr("Hue");
        if (section == NameColumn)
            return tr("Name");
        if (section == RenameColumn || section == DeleteColumn)
            return QString();
    }
    if (role == Qt::ToolTipRole) {
        if (section == SwatchColumn)
            return tr("Sort by hue angle");
        if (section == NameColumn)
            return tr("Sort by name");
        if (section == RenameColumn || section == DeleteColumn)
            return tr("Show the table's own order");
    }
    return QVariant();
}

