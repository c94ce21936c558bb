#include "widgets/CColourEntryModel.h"

#include "tables/CColourTable.h"

#include <QUndoStack>

namespace {

// Past this many runs of rows a change is announced as a reset: every run
// is a walk over all rows for a proxy model above.
constexpr int maxAnnouncedRuns = 16;

} // namespace

QVector<QPair<int, int>> rowRuns(const QVector<int>& rows)
{
    QVector<QPair<int, int>> runs;
    for (int row : rows) {
        if (!runs.isEmpty() && runs.last().second + 1 == row)
            runs.last().second = row;
        else
            runs.append(qMakePair(row, row));
    }
    return runs;
}

CColourEntryModel::CColourEntryModel(CColourTable* table, QObject* parent)
    : QAbstractTableModel(parent), m_entryTable(table), m_undoStack(new QUndoStack(this))
{
}

bool CColourEntryModel::setEntryName(int row, const QString& name)
{
    if (row < 0 || row >= m_entryTable->count())
        return false;
    m_entryTable->setEntryName(row, name);
    emit dataChanged(index(row, nameColumn()), index(row, nameColumn()), {Qt::DisplayRole});
    afterEdit();
    emit entriesEdited();
    return true;
}

bool CColourEntryModel::setEntryColour(int row, const RgbColour& colour)
{
    if (row < 0 || row >= m_entryTable->count())
        return false;
    m_entryTable->setEntryColour(row, colour);
    emit dataChanged(index(row, firstColourColumn()), index(row, lastColourColumn()));
    afterEdit();
    emit entriesEdited();
    return true;
}

QList<ColourEntry> CColourEntryModel::takeRows(const QVector<int>& rows)
{
    QList<ColourEntry> taken;
    if (rows.isEmpty())
        return taken;
    const QVector<QPair<int, int>> runs = rowRuns(rows);
    if (runs.size() > maxAnnouncedRuns) {
        beginResetModel();
        taken = m_entryTable->takeEntries(rows);
        endResetModel();
    } else {
        // From the last run up, so the rows of the runs above stay as given.
        for (int i = runs.size() - 1; i >= 0; --i) {
            QVector<int> run;
            for (int row = runs.at(i).first; row <= runs.at(i).second; ++row)
                run.append(row);
            beginRemoveRows(QModelIndex(), runs.at(i).first, runs.at(i).second);
            const QList<ColourEntry> part = m_entryTable->takeEntries(run);
            endRemoveRows();
            taken = part + taken;
        }
    }
    afterEdit();
    emit entriesEdited();
    return taken;
}

void CColourEntryModel::putRows(const QVector<int>& rows, const QList<ColourEntry>& entries)
{
    if (rows.isEmpty())
        return;
    const QVector<QPair<int, int>> runs = rowRuns(rows);
    if (runs.size() > maxAnnouncedRuns) {
        beginResetModel();
        m_entryTable->insertEntries(rows, entries);
        endResetModel();
    } else {
        // From the first run down: each run's rows are its final rows once
        // the runs above it are in.
        int done = 0;
        for (const QPair<int, int>& span : runs) {
            const int size = span.second - span.first + 1;
            QVector<int> run;
            for (int row = span.first; row <= span.second; ++row)
                run.append(row);
            beginInsertRows(QModelIndex(), span.first, span.second);
            m_entryTable->insertEntries(run, entries.mid(done, size));
            endInsertRows();
            done += size;
        }
    }
    afterEdit();
    emit entriesEdited();
}

void CColourEntryModel::setOrder(const QVector<int>& order)
{
    beginResetModel();
    m_entryTable->setOrder(order);
    endResetModel();
    afterEdit();
    emit entriesEdited();
}

QVector<int> CColourEntryModel::addSorted(const ColourEntry& entry, QVector<int> order)
{
    beginResetModel();
    m_entryTable->addEntry(entry);
    if (order.isEmpty())
        order = m_entryTable->sortedOrder();
    m_entryTable->setOrder(order);
    endResetModel();
    afterEdit();
    emit entriesEdited();
    return order;
}

void CColourEntryModel::takeSortedAdd(const QVector<int>& order)
{
    beginResetModel();
    m_entryTable->setOrder(CColourTable::inverseOrder(order));
    m_entryTable->removeEntry(m_entryTable->count() - 1);
    endResetModel();
    afterEdit();
    emit entriesEdited();
}

void CColourEntryModel::sortByName()
{
    beginResetModel();
    m_entryTable->sort();
    endResetModel();
    afterEdit();
    emit entriesEdited();
}

void CColourEntryModel::replaceEntries(CColourTable& fresh)
{
    beginResetModel();
    m_entryTable->takeEntriesFrom(fresh);
    m_entryTable->setHeader(fresh.header());
    m_entryTable->setFileStamp(fresh.fileStamp());
    endResetModel();
    m_undoStack->clear();
    afterEdit();
    emit entriesEdited();
}
