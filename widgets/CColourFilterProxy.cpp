#include "widgets/CColourFilterProxy.h"

#include "colour/ColourFormat.h"
#include "colour/DeltaE2000.h"
#include "colour/DeltaE2000Batch.h"
#include "colour/LabArrays.h"
#include "tables/CColourTable.h"
#include "tables/ColourEntry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double keyValue(CColourFilterProxy::SortKey key, const RgbColour& colour, const LabColour& lab, const LabColour* reference)
{
    using Key = CColourFilterProxy::SortKey;
    switch (key) {
    case Key::Red:
        return colour.r;
    case Key::Green:
        return colour.g;
    case Key::Blue:
        return colour.b;
    case Key::Lightness:
        return lab.L;
    case Key::A:
        return lab.a;
    case Key::B:
        return lab.b;
    case Key::Chroma:
        return std::hypot(lab.a, lab.b);
    case Key::Hex:
        return eightBitValue(colour.r) * 65536.0 + eightBitValue(colour.g) * 256.0
               + eightBitValue(colour.b);
    case Key::Distance:
        return reference ? double(deltaE2000(lab, *reference)) : 0.0;
    case Key::Hue: {
        // h_ab = atan2(b*, a*) in degrees, 0 to 360.
        const double degrees = std::atan2(lab.b, lab.a) * 180.0 / M_PI;
        return degrees < 0.0 ? degrees + 360.0 : degrees;
    }
    default:
        return 0.0;
    }
}

} // namespace

CColourFilterProxy::CColourFilterProxy(RowTable rowTable, QObject* parent)
    : QSortFilterProxyModel(parent), m_rowTable(std::move(rowTable)), m_collator(CColourTable::nameCollator())
{
    // Rows of the model that change are filtered (and placed) again.
    setDynamicSortFilter(true);
}

void CColourFilterProxy::setSourceModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_keysValid = false;
    m_nameRanksValid = false;
    m_foldedValid = false;
    // Connected before the base class connects its own, so that the arrays
    // already follow a change when the proxy places the rows it touched.
    if (model) {
        m_sourceConnections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                       [this](const QModelIndex&, int first, int last) {
                                           rowsInsertedInSource(first, last);
                                       });
        m_sourceConnections << connect(model, &QAbstractItemModel::rowsRemoved, this,
                                       [this](const QModelIndex&, int first, int last) {
                                           rowsRemovedFromSource(first, last);
                                       });
        m_sourceConnections << connect(model, &QAbstractItemModel::dataChanged, this,
                                       [this](const QModelIndex& from, const QModelIndex& to) {
                                           rowsChangedInSource(from, to);
                                       });
        m_sourceConnections << connect(model, &QAbstractItemModel::modelReset, this, [this] { sourceReset(); });
        m_sourceConnections << connect(model, &QAbstractItemModel::layoutChanged, this, [this] { sourceReset(); });
    }
    QSortFilterProxyModel::setSourceModel(model);
}

void CColourFilterProxy::setFilterText(const QString& text)
{
    const bool wasNear = m_filter.kind == ColourFilter::Kind::Near;
    m_filter = parseColourFilter(text);
    if (m_filter.kind == ColourFilter::Kind::Near) {
        // Closest first; lessThan looks at the distances, not the column.
        m_byDistance = true;
        m_keysFor = SortKey::Distance;
        m_keysOfFilter = true;
        buildKeys(SortKey::Distance);
        buildAccepted();
        m_useAccepted = true;
        invalidate();
        QSortFilterProxyModel::sort(0, Qt::AscendingOrder);
        m_useAccepted = false;
        return;
    }
    if (wasNear && m_byDistance) {
        m_byDistance = false;
        m_keysValid = false;
        buildKeys(m_sortKeys.value(m_headerColumn, SortKey::None));
        QSortFilterProxyModel::sort(m_headerColumn, m_headerOrder);
    }
    // Built again from scratch, one layout change: invalidateFilter() would
    // announce every run of rows that comes or goes, which on a large list
    // (a one-letter filter over half a million names) takes seconds.
    buildAccepted();
    m_useAccepted = true;
    invalidate();
    m_useAccepted = false;
}

void CColourFilterProxy::sort(int column, Qt::SortOrder order)
{
    m_byDistance = false;
    m_headerColumn = column;
    m_headerOrder = order;
    buildKeys(m_sortKeys.value(column, SortKey::None));
    QSortFilterProxyModel::sort(column, order);
}

void CColourFilterProxy::buildKeys(SortKey key)
{
    const bool ofFilter = m_byDistance && m_filter.kind == ColourFilter::Kind::Near;
    if (m_keysValid && m_keysFor == key && m_keysOfFilter == ofFilter && key != SortKey::Distance)
        return;
    m_keysValid = false;
    m_keysFor = key;
    m_keysOfFilter = ofFilter;
    if (key == SortKey::None || !sourceModel())
        return;
    if (key == SortKey::Name) {
        // lessThan reads the ranks, which outlive a sort by another column
        // and follow every edit.
        if (!m_nameRanksValid)
            buildNameRanks();
        return;
    }
    const int rows = sourceModel()->rowCount();
    m_keys.assign(size_t(rows), 0.0);
    const LabColour* reference = m_hasReference ? &m_reference : nullptr;
    if (key == SortKey::Distance && (ofFilter || reference)) {
        // The vector kernel, over all rows at once.
        LabArrays labs;
        labs.reserve(size_t(rows));
        for (int row = 0; row < rows; ++row) {
            const CColourTable* table = tableFor(row);
            labs.append(table ? table->lab(row) : LabColour{});
        }
        std::vector<float> distances(size_t(rows) + LabArrays::Padding);
        deltaE2000Batch(labs, 0, size_t(rows), ofFilter ? m_filter.lab : *reference, distances.data());
        for (int row = 0; row < rows; ++row)
            m_keys[size_t(row)] = double(distances[size_t(row)]);
        m_keysValid = true;
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const CColourTable* table = tableFor(row);
        if (!table)
            continue;
        m_keys[size_t(row)] = ofFilter ? double(deltaE2000(table->lab(row), m_filter.lab))
                                       : keyValue(key, table->colour(row), table->lab(row), reference);
    }
    m_keysValid = true;
}

QString CColourFilterProxy::nameOf(int sourceRow) const
{
    const CColourTable* table = tableFor(sourceRow);
    return table ? table->name(sourceRow) : QString();
}

bool CColourFilterProxy::nameBefore(int x, int y) const
{
    // Compared in place, without copies of the names.
    const CColourTable* tx = tableFor(x);
    const CColourTable* ty = tableFor(y);
    const int order = m_collator.compare(tx ? tx->nameView(x) : QStringView(), ty ? ty->nameView(y) : QStringView());
    return order != 0 ? order < 0 : x < y;
}

void CColourFilterProxy::buildNameRanks()
{
    const int rows = sourceModel()->rowCount();
    m_nameRanks.assign(size_t(rows), 0.0);
    m_nameOrder.clear();
    m_nameRanksValid = false;
    // The names copied out once: the entries are read as values.
    std::vector<QString> names(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row)
        names[size_t(row)] = nameOf(row);
    const auto less = [this, &names](int x, int y) { return m_collator.compare(names[size_t(x)], names[size_t(y)]) < 0; };
    // A table is mostly kept in name order (the editor sorts it on opening,
    // and a rename moves a name or two out of it): one pass keeps the rows
    // in order and sets aside those that are not.
    std::vector<int> kept;
    std::vector<int> misfits;
    kept.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        if (kept.empty() || !less(row, kept.back())) {
            kept.push_back(row);
            continue;
        }
        // The row or the last one kept is out of place: the last one kept,
        // when the row follows the one before it.
        // With one row kept, the next row tells: both below it leave it out
        // of place.
        const bool backOut = kept.size() >= 2 ? !less(row, kept[kept.size() - 2])
                                              : row + 1 < rows && less(row + 1, kept.back());
        if (backOut) {
            misfits.push_back(kept.back());
            kept.back() = row;
        } else {
            misfits.push_back(row);
        }
    }
    if (misfits.size() <= size_t(rows) / 16 + 16) {
        // The rows kept rise by name and by row: they are the name order of
        // their own, and the rows set aside are put in between.
        for (size_t i = 0; i < kept.size(); ++i)
            m_nameRanks[size_t(kept[i])] = double(i);
        m_nameOrder = std::move(kept);
        m_nameRanksValid = true;
        placeNames(std::move(misfits));
        return;
    }
    // Far from name order: one sort key per name, made once, and one sort of
    // the rows by them (rows of one name stay in the model's order).
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(rows));
    std::vector<int> order(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        keys.push_back(m_collator.sortKey(names[size_t(row)]));
        order[size_t(row)] = row;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int x, int y) { return keys[size_t(x)].compare(keys[size_t(y)]) < 0; });
    for (size_t i = 0; i < order.size(); ++i)
        m_nameRanks[size_t(order[i])] = double(i);
    m_nameOrder = std::move(order);
    m_nameRanksValid = true;
}

void CColourFilterProxy::placeNames(std::vector<int> rows)
{
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end(), [this](int x, int y) { return nameBefore(x, y); });
    // Where each goes in the order: a binary search by name among the rows
    // placed, twenty comparisons for half a million.
    std::vector<size_t> places;
    places.reserve(rows.size());
    auto from = m_nameOrder.cbegin();
    for (int row : rows) {
        from = std::lower_bound(from, m_nameOrder.cend(), row, [this](int x, int y) { return nameBefore(x, y); });
        places.push_back(size_t(from - m_nameOrder.cbegin()));
    }
    const size_t count = m_nameOrder.size();
    bool spaced = true;
    for (size_t i = 0; i < rows.size();) {
        const size_t place = places[i];
        size_t j = i;
        while (j < rows.size() && places[j] == place)
            ++j;
        // The rows of one place share the gap between their neighbours'
        // ranks (a step of one at either end of the order).
        const double group = double(j - i);
        const double low = place > 0 ? m_nameRanks[size_t(m_nameOrder[place - 1])]
                           : place < count ? m_nameRanks[size_t(m_nameOrder[place])] - group - 1.0
                                           : -1.0;
        const double high = place < count ? m_nameRanks[size_t(m_nameOrder[place])] : low + group + 1.0;
        double previous = low;
        for (size_t k = i; k < j; ++k) {
            const double rank = low + (high - low) * double(k - i + 1) / (group + 1.0);
            // A gap halved some fifty times over leaves no number between.
            if (!(rank > previous && rank < high))
                spaced = false;
            m_nameRanks[size_t(rows[k])] = rank;
            previous = rank;
        }
        i = j;
    }
    if (rows.size() <= 16) {
        // A few rows go in where they are, the last first, so that the
        // places found before stay as they are.
        for (size_t i = rows.size(); i-- > 0;)
            m_nameOrder.insert(m_nameOrder.begin() + std::ptrdiff_t(places[i]), rows[i]);
    } else {
        std::vector<int> merged;
        merged.reserve(count + rows.size());
        size_t done = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            for (; done < places[i]; ++done)
                merged.push_back(m_nameOrder[done]);
            merged.push_back(rows[i]);
        }
        merged.insert(merged.end(), m_nameOrder.cbegin() + std::ptrdiff_t(done), m_nameOrder.cend());
        m_nameOrder = std::move(merged);
    }
    if (!spaced) {
        for (size_t i = 0; i < m_nameOrder.size(); ++i)
            m_nameRanks[size_t(m_nameOrder[i])] = double(i);
    }
}

void CColourFilterProxy::placeNameRange(int first, int last)
{
    std::vector<int> rows;
    for (int row = first; row <= last; ++row)
        rows.push_back(row);
    placeNames(std::move(rows));
}

bool CColourFilterProxy::changesNames(int firstColumn, int lastColumn) const
{
    for (auto it = m_sortKeys.cbegin(); it != m_sortKeys.cend(); ++it) {
        if (it.value() == SortKey::Name && it.key() >= firstColumn && it.key() <= lastColumn)
            return true;
    }
    return false;
}

void CColourFilterProxy::buildFoldedNames()
{
    m_foldedNames.clear();
    m_nameStarts.clear();
    if (!sourceModel())
        return;
    const int rows = sourceModel()->rowCount();
    m_nameStarts.reserve(size_t(rows) + 1);
    for (int row = 0; row < rows; ++row) {
        m_nameStarts.push_back(m_foldedNames.size());
        if (const std::optional<ColourEntry> entry = rowEntry(row))
            m_foldedNames += foldedForFilter(entry->name);
        m_foldedNames += QChar(0);
    }
    m_nameStarts.push_back(m_foldedNames.size());
    m_foldedValid = true;
}

void CColourFilterProxy::buildAccepted()
{
    m_accepted.clear();
    if (!sourceModel())
        return;
    const int rows = sourceModel()->rowCount();
    const ColourFilter::Kind kind = m_filter.kind;
    if (kind == ColourFilter::Kind::All || kind == ColourFilter::Kind::Invalid) {
        m_accepted.assign(size_t(rows), kind == ColourFilter::Kind::All ? 1 : 0);
        return;
    }
    m_accepted.assign(size_t(rows), 0);
    if (kind == ColourFilter::Kind::Name && !m_filter.text.contains(QChar(0))) {
        // Every place the text stands in the folded names; a match cannot
        // run from one name into the next.
        if (!m_foldedValid)
            buildFoldedNames();
        const QStringView names(m_foldedNames);
        qsizetype at = names.indexOf(m_filter.text);
        while (at >= 0) {
            const auto next = std::upper_bound(m_nameStarts.begin(), m_nameStarts.end(), int(at));
            const size_t row = size_t(next - m_nameStarts.begin()) - 1;
            if (row < m_accepted.size())
                m_accepted[row] = 1;
            if (next == m_nameStarts.end())
                break;
            at = names.indexOf(m_filter.text, *next);
        }
        return;
    }
    for (int row = 0; row < rows; ++row) {
        const CColourTable* table = tableFor(row);
        if (!table)
            continue;
        bool accepted = false;
        switch (kind) {
        case ColourFilter::Kind::Name:
            accepted = nameHoldsFolded(table->name(row), m_filter.text);
            break;
        case ColourFilter::Kind::HexPrefix:
            accepted = colourName(table->colour(row)).startsWith(m_filter.text);
            break;
        case ColourFilter::Kind::Near:
            accepted = (m_keysValid && m_keysOfFilter ? m_keys[size_t(row)] : distanceOf(row)) <= m_filter.distance;
            break;
        default:
            break;
        }
        m_accepted[size_t(row)] = accepted ? 1 : 0;
    }
}

void CColourFilterProxy::rowsInsertedInSource(int first, int last)
{
    m_foldedValid = false;
    const size_t added = size_t(last - first + 1);
    if (m_nameRanksValid) {
        const int rows = sourceModel()->rowCount();
        if (first < 0 || last < first || added > MaxNamesPlaced || size_t(first) > m_nameRanks.size()
            || m_nameRanks.size() + added != size_t(rows)) {
            m_nameRanksValid = false;
        } else {
            for (int& row : m_nameOrder) {
                if (row >= first)
                    row += int(added);
            }
            m_nameRanks.insert(m_nameRanks.begin() + first, added, 0.0);
            placeNameRange(first, last);
        }
    }
    if (!m_keysValid)
        return;
    const LabColour* reference = m_hasReference ? &m_reference : nullptr;
    std::vector<double> keys;
    for (int row = first; row <= last; ++row) {
        const CColourTable* table = tableFor(row);
        keys.push_back(!table           ? 0.0
                       : m_keysOfFilter ? double(deltaE2000(table->lab(row), m_filter.lab))
                                        : keyValue(m_keysFor, table->colour(row), table->lab(row), reference));
    }
    if (first < 0 || size_t(first) > m_keys.size()) {
        m_keysValid = false;
        return;
    }
    m_keys.insert(m_keys.begin() + first, keys.begin(), keys.end());
}

void CColourFilterProxy::rowsRemovedFromSource(int first, int last)
{
    m_foldedValid = false;
    if (m_nameRanksValid) {
        if (first < 0 || last < first || size_t(last) >= m_nameRanks.size()) {
            m_nameRanksValid = false;
        } else {
            // The order without the rows, the rows after them one place up.
            const int removed = last - first + 1;
            size_t kept = 0;
            for (const int row : m_nameOrder) {
                if (row < first)
                    m_nameOrder[kept++] = row;
                else if (row > last)
                    m_nameOrder[kept++] = row - removed;
            }
            m_nameOrder.resize(kept);
            m_nameRanks.erase(m_nameRanks.begin() + first, m_nameRanks.begin() + last + 1);
        }
    }
    if (!m_keysValid)
        return;
    if (first < 0 || last < first || size_t(last) >= m_keys.size()) {
        m_keysValid = false;
        return;
    }
    // Ranks with a gap still order the rows left.
    m_keys.erase(m_keys.begin() + first, m_keys.begin() + last + 1);
}

void CColourFilterProxy::rowsChangedInSource(const QModelIndex& from, const QModelIndex& to)
{
    const int first = from.row();
    const int last = to.row();
    m_foldedValid = false;
    if (m_nameRanksValid && (!from.isValid() || !to.isValid() || changesNames(from.column(), to.column()))) {
        const size_t changed = size_t(last - first + 1);
        if (first < 0 || last < first || changed > MaxNamesPlaced || size_t(last) >= m_nameRanks.size()) {
            m_nameRanksValid = false;
        } else {
            m_nameOrder.erase(std::remove_if(m_nameOrder.begin(), m_nameOrder.end(),
                                             [first, last](int row) { return row >= first && row <= last; }),
                              m_nameOrder.end());
            placeNameRange(first, last);
        }
    }
    if (!m_keysValid)
        return;
    if (first < 0 || size_t(last) >= m_keys.size()) {
        m_keysValid = false;
        return;
    }
    const LabColour* reference = m_hasReference ? &m_reference : nullptr;
    for (int row = first; row <= last; ++row) {
        if (const CColourTable* table = tableFor(row))
            m_keys[size_t(row)] = m_keysOfFilter ? double(deltaE2000(table->lab(row), m_filter.lab))
                                                 : keyValue(m_keysFor, table->colour(row), table->lab(row), reference);
    }
}

void CColourFilterProxy::sourceReset()
{
    m_nameRanksValid = false;
    // Every row may be another: the keys are made again before the proxy
    // sorts them all again.
    m_foldedValid = false;
    const SortKey key = m_keysFor;
    m_keysValid = false;
    if (key != SortKey::None)
        buildKeys(key);
}

void CColourFilterProxy::setReference(bool none, const LabColour& lab)
{
    m_hasReference = !none;
    m_reference = lab;
    if (!m_byDistance && m_sortKeys.value(m_headerColumn, SortKey::None) == SortKey::Distance) {
        m_keysValid = false;
        buildKeys(SortKey::Distance);
        QSortFilterProxyModel::sort(m_headerColumn, m_headerOrder);
    }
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

const CColourTable* CColourFilterProxy::tableFor(int sourceRow) const
{
    const CColourTable* table = m_rowTable();
    return table && sourceRow >= 0 && sourceRow < table->count() ? table : nullptr;
}

std::optional<ColourEntry> CColourFilterProxy::rowEntry(int sourceRow) const
{
    const CColourTable* table = tableFor(sourceRow);
    if (!table)
        return std::nullopt;
    return table->entry(sourceRow);
}

double CColourFilterProxy::distanceOf(int sourceRow) const
{
    const CColourTable* table = tableFor(sourceRow);
    return table ? double(deltaE2000(table->lab(sourceRow), m_filter.lab)) : 1.0e9;
}

bool CColourFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceParent.isValid())
        return false;
    if (m_useAccepted && sourceRow >= 0 && size_t(sourceRow) < m_accepted.size())
        return m_accepted[size_t(sourceRow)] != 0;
    switch (m_filter.kind) {
    case ColourFilter::Kind::All:
        return true;
    case ColourFilter::Kind::Invalid:
        return false;
    default:
        break;
    }
    const CColourTable* table = tableFor(sourceRow);
    if (!table)
        return false;
    switch (m_filter.kind) {
    case ColourFilter::Kind::Name:
        return nameHoldsFolded(table->name(sourceRow), m_filter.text);
    case ColourFilter::Kind::HexPrefix:
        return colourName(table->colour(sourceRow)).startsWith(m_filter.text);
    case ColourFilter::Kind::Near:
        return distanceOf(sourceRow) <= m_filter.distance;
    default:
        return false;
    }
}

bool CColourFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const size_t leftRow = size_t(left.row());
    const size_t rightRow = size_t(right.row());
    const bool haveKeys = m_keysValid && leftRow < m_keys.size() && rightRow < m_keys.size();
    if (m_byDistance && m_filter.kind == ColourFilter::Kind::Near) {
        const bool cached = haveKeys && m_keysOfFilter;
        const double a = cached ? m_keys[leftRow] : distanceOf(left.row());
        const double b = cached ? m_keys[rightRow] : distanceOf(right.row());
        if (a != b)
            return a < b;
        return left.row() < right.row();
    }
    const SortKey key = m_sortKeys.value(left.column(), SortKey::None);
    if (key == SortKey::Name && m_nameRanksValid && leftRow < m_nameRanks.size() && rightRow < m_nameRanks.size()) {
        // No two rows share a rank.
        return m_nameRanks[leftRow] < m_nameRanks[rightRow];
    }
    if (haveKeys && !m_keysOfFilter && key == m_keysFor && key != SortKey::None && key != SortKey::Name) {
        const double x = m_keys[leftRow];
        const double y = m_keys[rightRow];
        if (x != y)
            return x < y;
        return left.row() < right.row();
    }
    const std::optional<ColourEntry> a = key == SortKey::None ? std::nullopt : rowEntry(left.row());
    const std::optional<ColourEntry> b = key == SortKey::None ? std::nullopt : rowEntry(right.row());
    if (a && b) {
        if (key == SortKey::Name) {
            const int order = m_collator.compare(a->name, b->name);
            if (order != 0)
                return order < 0;
        } else {
            const LabColour* reference = m_hasReference ? &m_reference : nullptr;
            const double x = keyValue(key, a->colour, a->lab, reference);
            const double y = keyValue(key, b->colour, b->lab, reference);
            if (x != y)
                return x < y;
        }
    }
    // Equal keys, and a column that sorts by nothing, keep the model's order.
    return left.row() < right.row();
}
