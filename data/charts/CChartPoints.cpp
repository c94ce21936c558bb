#include "data/charts/CChartPoints.h"

#include "data/CDataModel.h"
#include "tables/CDataColourTable.h"

CChartPoints::CChartPoints(CDataModel* model, QObject* parent) : QObject(parent), m_model(model)
{
    connect(model, &QAbstractItemModel::modelReset, this, &CChartPoints::rebuild);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CChartPoints::rebuild);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CChartPoints::insertRows);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CChartPoints::removeRows);
    connect(model, &QAbstractItemModel::dataChanged, this, &CChartPoints::updateRows);
    rebuild();
}

ChartPoint CChartPoints::pointForRow(int row) const
{
    const CDataColourTable* set = m_model->dataSet();
    return chartPointFor(set->name(row), set->colour(row), set->lab(row));
}

void CChartPoints::rebuild()
{
    const int count = m_model->dataSet()->count();
    m_points.clear();
    m_points.reserve(count);
    for (int row = 0; row < count; ++row)
        m_points.append(pointForRow(row));
    ++m_rebuildCount;
    emit changed();
}

void CChartPoints::insertRows(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    QVector<ChartPoint> added;
    added.reserve(last - first + 1);
    for (int row = first; row <= last; ++row)
        added.append(pointForRow(row));
    m_points.insert(first, added.size(), ChartPoint());
    std::copy(added.cbegin(), added.cend(), m_points.begin() + first);
    emit changed();
}

void CChartPoints::removeRows(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    m_points.remove(first, last - first + 1);
    emit changed();
}

void CChartPoints::updateRows(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // The Edit and Delete columns change while the mouse moves over the
    // grid; a record's point does not.
    if (topLeft.column() > CDataModel::BColumn || bottomRight.column() < CDataModel::NameColumn)
        return;
    const int last = std::min(bottomRight.row(), int(m_points.size()) - 1);
    for (int row = std::max(0, topLeft.row()); row <= last; ++row)
        m_points[row] = pointForRow(row);
    emit changed();
}
