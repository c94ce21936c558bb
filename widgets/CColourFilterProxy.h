#ifndef TINTWISE_WIDGETS_CCOLOURFILTERPROXY_H
#define TINTWISE_WIDGETS_CCOLOURFILTERPROXY_H

#include "colour/ColourFilter.h"
#include "tables/CColourTable.h"

#include <QCollator>
#include <QHash>
#include <QItemSelection>
#include <QSortFilterProxyModel>
#include <QVector>

#include <vector>

#include <functional>
#include <optional>


// The rows of a list of named colours that a filter box lets through
// (parseColourFilter), between the list's model and its view, in the order
// a column header asks for. The model stays as it is (so does the order a
// file is saved in); the owner says which table the source rows are (row i
// entry i) and what each column sorts by. A filter by closeness puts the closest first until
// a header is clicked; otherwise, and for a column that sorts by nothing,
// the rows keep the model's order. Edits go to the model's rows through
// mapToSource.
class CColourFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // The table whose entries the source rows are; may be none.
    using RowTable = std::function<const CColourTable*()>;

    // What a column's rows sort by. Hue is the CIE LCh hue angle and Chroma
    // its chroma, both of the entry's L*a*b* (CIE 15:2004, 8.2.1).
    // Hex is the 8-bit red, green and blue in turn; Distance the CIEDE2000
    // to the reference colour (setReference), rows without one last.
    enum class SortKey { None, Name, Red, Green, Blue, Lightness, A, B, Chroma, Hue, Hex, Distance };

    CColourFilterProxy(RowTable rowTable, QObject* parent);

    // Reads text as the filter and shows the rows it lets through.
    void setFilterText(const QString& text);
    const ColourFilter& filter() const { return m_filter; }

    void setSortKey(int column, SortKey key) { m_sortKeys.insert(column, key); }
    // The colour Distance sorts by (the Sample page's pick); none sorts
    // nothing. Rows sorted by distance are sorted again.
    void setReference(bool none, const LabColour& lab);
    // A header's sort: column -1 is the model's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The model's row of a row of this proxy, -1 for none.
    int sourceRow(int proxyRow) const;
    // The model's rows of the rows a selection of this proxy holds,
    // ascending, each once.
    QVector<int> sourceRows(const QItemSelection& selection) const;

    void setSourceModel(QAbstractItemModel* model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The table when sourceRow is one of its rows, else none: colours and
    // L*a*b* are read from it without copying the entry.
    const CColourTable* tableFor(int sourceRow) const;
    // A copy of the entry at sourceRow, name and all.
    std::optional<ColourEntry> rowEntry(int sourceRow) const;
    double distanceOf(int sourceRow) const;
    // The sort key of every row, in one array, made before a sort: a sort
    // looks at each row about twenty times, and reading the entries
    // themselves (scattered over the heap) for each look is what took the
    // time. Names are given their rank in name order (m_nameRanks).
    void buildKeys(SortKey key);
    void buildNameRanks();
    // The ranks follow a change of names: the rows changed are taken out of
    // the name order and put back where a search by name finds their place,
    // the other rows keep their ranks.
    QString nameOf(int sourceRow) const;
    bool nameBefore(int x, int y) const;
    void placeNames(std::vector<int> rows);
    void placeNameRange(int first, int last); // rows first to last
    bool changesNames(int firstColumn, int lastColumn) const;
    // Which rows the filter lets through, worked out for all rows at once
    // (names searched in one folded text) before the proxy asks row by row.
    void buildAccepted();
    void buildFoldedNames();
    // The arrays follow the model's rows as they come, go or change.
    void rowsInsertedInSource(int first, int last);
    void rowsRemovedFromSource(int first, int last);
    void rowsChangedInSource(const QModelIndex& from, const QModelIndex& to);
    void sourceReset();

    // More rows than this, changed or added at once, are ranked again with
    // the rest at the next sort by name, not put in place one by one.
    static constexpr size_t MaxNamesPlaced = 4096;

    RowTable m_rowTable;
    ColourFilter m_filter;
    QHash<int, SortKey> m_sortKeys;
    bool m_hasReference = false;
    LabColour m_reference;
    // Names as the tables sort them: case aside, numbers by value.
    QCollator m_collator;
    // The rows are in order of closeness (a filter by colour, no header
    // clicked since); else in the order of the header's column.
    bool m_byDistance = false;
    int m_headerColumn = -1;
    Qt::SortOrder m_headerOrder = Qt::AscendingOrder;

    // m_keys holds m_keysFor of each model row (the filter's distance when
    // m_keysOfFilter), while m_keysValid.
    std::vector<double> m_keys;
    bool m_keysValid = false;
    SortKey m_keysFor = SortKey::None;
    bool m_keysOfFilter = false;
    // Each model row's rank by name, and the rows in that order (by name,
    // then by row, as a sort of all rows gives them): ranks rise along
    // m_nameOrder, so a rank for a row put back is one between its
    // neighbours'. Kept across sorts by other columns and across edits.
    std::vector<double> m_nameRanks;
    std::vector<int> m_nameOrder;
    bool m_nameRanksValid = false;
    // While the filter is applied to every row: each row's answer.
    std::vector<char> m_accepted;
    bool m_useAccepted = false;
    // The folded names, each followed by a character no folded filter text
    // holds, and where each begins; empty until a name filter needs them.
    QString m_foldedNames;
    std::vector<int> m_nameStarts;
    bool m_foldedValid = false;
    QVector<QMetaObject::Connection> m_sourceConnections;
};

#endif
