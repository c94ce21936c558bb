#include "widgets/CColourFilterProxy.h"

#include "colour/ColourFormat.h"
#include "colour/DeltaE2000.h"
#include "tables/ColourEntry.h"

CColourFilterProxy::CColourFilterProxy(RowEntry rowEntry, QObject* parent)
    : QSortFilterProxyModel(parent), m_rowEntry(std::move(rowEntry))
{
    // Rows of the model that change are filtered (and placed) again.
    setDynamicSortFilter(true);
}

void CColourFilterProxy::setFilterText(const QString& text)
{
    const ColourFilter filter = parseColourFilter(text);
    const bool wasNear = m_filter.kind == ColourFilter::Kind::Near;
    m_filter = filter;
    if (m_filter.kind == ColourFilter::Kind::Near) {
        // Closest first; the column is immaterial, lessThan looks at rows.
        invalidate();
        sort(0, Qt::AscendingOrder);
    } else {
        if (wasNear)
            sort(-1);
        invalidateFilter();
    }
}

int CColourFilterProxy::sourceRow(int proxyRow) const
{
    if (proxyRow < 0 || proxyRow >= rowCount())
        return -1;
    return mapToSource(index(proxyRow, 0)).row();
}

double CColourFilterProxy::distanceOf(int sourceRow) const
{
    const ColourEntry* entry = m_rowEntry(sourceRow);
    return entry ? double(deltaE2000(entry->lab, m_filter.lab)) : 1.0e9;
}

bool CColourFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceParent.isValid())
        return false;
    switch (m_filter.kind) {
    case ColourFilter::Kind::All:
        return true;
    case ColourFilter::Kind::Invalid:
        return false;
    default:
        break;
    }
    const ColourEntry* entry = m_rowEntry(sourceRow);
    if (!entry)
        return false;
    switch (m_filter.kind) {
    case ColourFilter::Kind::Name:
        return nameHoldsFolded(entry->name, m_filter.text);
    case ColourFilter::Kind::HexPrefix:
        return colourName(entry->colour).startsWith(m_filter.text);
    case ColourFilter::Kind::Near:
        return distanceOf(sourceRow) <= m_filter.distance;
    default:
        return false;
    }
}

bool CColourFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (m_filter.kind == ColourFilter::Kind::Near) {
        const double a = distanceOf(left.row());
        const double b = distanceOf(right.row());
        if (a != b)
            return a < b;
    }
    // Equal distances, and every other filter, keep the model's order.
    return left.row() < right.row();
}
