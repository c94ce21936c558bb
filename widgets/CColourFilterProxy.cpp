#include "widgets/CColourFilterProxy.h"

#include "colour/ColourFormat.h"
#include "colour/DeltaE2000.h"
#include "tables/CColourTable.h"
#include "tables/ColourEntry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double keyValue(CColourFilterProxy::SortKey key, const ColourEntry& entry, const LabColour* reference)
{
    using Key = CColourFilterProxy::SortKey;
    switch (key) {
    case Key::Red:
        return entry.colour.r;
    case Key::Green:
        return entry.colour.g;
    case Key::Blue:
        return entry.colour.b;
    case Key::Lightness:
        return entry.lab.L;
    case Key::A:
        return entry.lab.a;
    case Key::B:
        return entry.lab.b;
    case Key::Chroma:
        return std::hypot(entry.lab.a, entry.lab.b);
    case Key::Hex:
        return eightBitValue(entry.colour.r) * 65536.0 + eightBitValue(entry.colour.g) * 256.0
               + eightBitValue(entry.colour.b);
    case Key::Distance:
        return reference ? double(deltaE2000(entry.lab, *reference)) : 0.0;
    case Key::Hue: {
        // h_ab = atan2(b*, a*) in degrees, 0 to 360.
        const double degrees = std::atan2(entry.lab.b, entry.lab.a) * 180.0 / M_PI;
        return degrees < 0.0 ? degrees + 360.0 : degrees;
    }
    default:
        return 0.0;
    }
}

} // namespace

CColourFilterProxy::CColourFilterProxy(RowEntry rowEntry, QObject* parent)
    : QSortFilterProxyModel(parent), m_rowEntry(std::move(rowEntry)), m_collator(CColourTable::nameCollator())
{
    // Rows of the model that change are filtered (and placed) again.
    setDynamicSortFilter(true);
}

void CColourFilterProxy::setFilterText(const QString& text)
{
    const bool wasNear = m_filter.kind == ColourFilter::Kind::Near;
    m_filter = parseColourFilter(text);
    if (m_filter.kind == ColourFilter::Kind::Near) {
        // Closest first; lessThan looks at the distances, not the column.
        m_byDistance = true;
        invalidate();
        QSortFilterProxyModel::sort(0, Qt::AscendingOrder);
        return;
    }
    if (wasNear && m_byDistance) {
        m_byDistance = false;
        QSortFilterProxyModel::sort(m_headerColumn, m_headerOrder);
    }
    // Built again from scratch, one layout change: invalidateFilter() would
    // announce every run of rows that comes or goes, which on a large list
    // (a one-letter filter over half a million names) takes seconds.
    invalidate();
}

void CColourFilterProxy::sort(int column, Qt::SortOrder order)
{
    m_byDistance = false;
    m_headerColumn = column;
    m_headerOrder = order;
    QSortFilterProxyModel::sort(column, order);
}

void CColourFilterProxy::setReference(bool none, const LabColour& lab)
{
    m_hasReference = !none;
    m_reference = lab;
    if (!m_byDistance && m_sortKeys.value(m_headerColumn, SortKey::None) == SortKey::Distance)
        QSortFilterProxyModel::sort(m_headerColumn, m_headerOrder);
}

int CColourFilterProxy::sourceRow(int proxyRow) const
{
    if (proxyRow < 0 || proxyRow >= rowCount())
        return -1;
    return mapToSource(index(proxyRow, 0)).row();
}

QVector<int> CColourFilterProxy::sourceRows(const QItemSelection& selection) const
{
    // A row of several selected cells counts once.
    std::vector<bool> seen(size_t(rowCount()), false);
    QVector<int> rows;
    for (const QItemSelectionRange& range : selection) {
        for (int row = qMax(0, range.top()); row <= range.bottom() && row < rowCount(); ++row) {
            if (seen[size_t(row)])
                continue;
            seen[size_t(row)] = true;
            const int source = sourceRow(row);
            if (source >= 0)
                rows.append(source);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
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
    if (m_byDistance && m_filter.kind == ColourFilter::Kind::Near) {
        const double a = distanceOf(left.row());
        const double b = distanceOf(right.row());
        if (a != b)
            return a < b;
        return left.row() < right.row();
    }
    const SortKey key = m_sortKeys.value(left.column(), SortKey::None);
    const ColourEntry* a = key == SortKey::None ? nullptr : m_rowEntry(left.row());
    const ColourEntry* b = key == SortKey::None ? nullptr : m_rowEntry(right.row());
    if (a && b) {
        if (key == SortKey::Name) {
            const int order = m_collator.compare(a->name, b->name);
            if (order != 0)
                return order < 0;
        } else {
            const LabColour* reference = m_hasReference ? &m_reference : nullptr;
            const double x = keyValue(key, *a, reference);
            const double y = keyValue(key, *b, reference);
            if (x != y)
                return x < y;
        }
    }
    // Equal keys, and a column that sorts by nothing, keep the model's order.
    return left.row() < right.row();
}
