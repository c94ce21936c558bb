#include "library/CEditTableModel.h"

#include "colour/ColourFormat.h"
#include "colour/DeltaE2000.h"
#include "tables/CLibColourTable.h"

#include <cmath>

CEditTableModel::CEditTableModel(CLibColourTable* table, QObject* parent)
    : CColourEntryModel(table, parent), m_table(table)
{
}

void CEditTableModel::setCurrentPick(const CurrentPick& pick)
{
    m_pick = pick;
    if (rowCount() > 0)
        emit dataChanged(index(0, DistanceColumn), index(rowCount() - 1, DistanceColumn), {Qt::DisplayRole});
    emit headerDataChanged(Qt::Horizontal, DistanceColumn, DistanceColumn);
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
    const int column = index.column();
    if (role == Qt::TextAlignmentRole && column >= RedColumn && column <= DistanceColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Read in place: only the name column copies the name.
    const int row = index.row();
    const RgbColour& colour = m_table->colour(row);
    const LabColour& lab = m_table->lab(row);
    switch (column) {
    case SwatchColumn:
        if (role == SwatchColourRole)
            return colourName(colour);
        break;
    case NameColumn:
        if (role == Qt::DisplayRole)
            return m_table->name(row);
        break;
    case HexColumn:
        if (role == Qt::DisplayRole)
            return colourName(colour);
        break;
    case RedColumn:
    case GreenColumn:
    case BlueColumn:
        if (role == Qt::DisplayRole) {
            const double part = column == RedColumn     ? colour.r
                                : column == GreenColumn ? colour.g
                                                        : colour.b;
            return QString::number(eightBitValue(part));
        }
        break;
    case LColumn:
    case AColumn:
    case BColumn:
        if (role == Qt::DisplayRole) {
            const double part = column == LColumn ? lab.L : column == AColumn ? lab.a : lab.b;
            return QString::number(part, 'f', 2);
        }
        break;
    case ChromaColumn:
        if (role == Qt::DisplayRole)
            return QString::number(std::hypot(lab.a, lab.b), 'f', 2);
        break;
    case DistanceColumn:
        if (role == Qt::DisplayRole && !m_pick.none)
            return QString::number(double(deltaE2000(lab, m_pick.lab)), 'f', 2);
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
        switch (section) {
        case SwatchColumn:
            return tr("Hue");
        case NameColumn:
            return tr("Name");
        case HexColumn:
            return tr("Hex");
        case RedColumn:
            return tr("R");
        case GreenColumn:
            return tr("G");
        case BlueColumn:
            return tr("B");
        case LColumn:
            return tr("L*");
        case AColumn:
            return tr("a*");
        case BColumn:
            return tr("b*");
        case ChromaColumn:
            return tr("C*");
        case DistanceColumn:
            return tr("ΔE00");
        default:
            return QString();
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case SwatchColumn:
            return tr("Sort by hue angle");
        case NameColumn:
            return tr("Sort by name");
        case ChromaColumn:
            return tr("Chroma: sort by how colourful");
        case DistanceColumn:
            return m_pick.none ? tr("CIEDE2000 to the colour picked on the Sample page (nothing is picked)")
                               : tr("Sort by CIEDE2000 to the colour picked on the Sample page");
        case RenameColumn:
        case DeleteColumn:
            return tr("Show the table's own order");
        default:
            return tr("Sort by this value");
        }
    }
    return QVariant();
}
