#include "sample/CMatchResultsModel.h"

#include "colour/ColourFormat.h"

CMatchResultsModel::CMatchResultsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CMatchResultsModel::setResults(const QVector<MatchResult>& listed, int rgbFormat, MatchUnits units)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(listed.size());
    for (const MatchResult& result : listed) {
        const ColourComponentTexts rgb = formatRgbComponents(result.colour, 2, false, rgbFormat);
        const ColourComponentTexts lab = formatLabComponents(result.colour, 2);
        Row row;
        row.name = result.name;
        row.colour = QColor(colourName(result.colour));
        row.rgbText = tr("R:%1, G:%2, B:%3").arg(rgb.first, rgb.second, rgb.third);
        row.labText = tr("L:%1, a:%2, b:%3").arg(lab.first, lab.second, lab.third);
        row.scoreText = matchResultText(result.deltaE, units);
        m_rows.append(row);
    }
    endResetModel();
}

void CMatchResultsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int CMatchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int CMatchResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CMatchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row& row = m_rows.at(index.row());
    switch (index.column()) {
    case SwatchColumn:
        if (role == Qt::DecorationRole)
            return row.colour;
        break;
    case EntryColumn:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return row.name;
        if (role == RgbTextRole)
            return row.rgbText;
        if (role == LabTextRole)
            return row.labText;
        break;
    case ScoreColumn:
        if (role == Qt::DisplayRole)
            return row.scoreText;
        break;
    default:
        break;
    }
    return QVariant();
}
