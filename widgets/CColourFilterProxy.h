#ifndef TINTWISE_WIDGETS_CCOLOURFILTERPROXY_H
#define TINTWISE_WIDGETS_CCOLOURFILTERPROXY_H

#include "colour/ColourFilter.h"

#include <QSortFilterProxyModel>
#include <QVector>

#include <functional>

struct ColourEntry;

// The rows of a list of named colours that a filter box lets through
// (parseColourFilter), between the list's model and its view. The model
// stays as it is; the owner says which entry a source row holds. A filter
// by closeness puts the closest first; otherwise the rows keep the model's
// order. Edits go to the model's rows through mapToSource.
class CColourFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using RowEntry = std::function<const ColourEntry*(int sourceRow)>;

    CColourFilterProxy(RowEntry rowEntry, QObject* parent);

    // Reads text as the filter and shows the rows it lets through.
    void setFilterText(const QString& text);
    const ColourFilter& filter() const { return m_filter; }

    // The model's row of a row of this proxy, -1 for none.
    int sourceRow(int proxyRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    double distanceOf(int sourceRow) const;

    RowEntry m_rowEntry;
    ColourFilter m_filter;
};

#endif
