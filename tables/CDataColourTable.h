#ifndef TINTWISE_TABLES_CDATACOLOURTABLE_H
#define TINTWISE_TABLES_CDATACOLOURTABLE_H

#include "tables/CColourTable.h"

// A colour data set edited in the data grid. Besides the entries it keeps the
// look of each row's Edit and Delete buttons: one state per entry, never saved.
class CDataColourTable : public CColourTable
{
public:
    CDataColourTable() = default;

    using CColourTable::addEntry;
    void addEntry(const ColourEntry& entry) override;
    void clear() override;
    bool removeEntry(int index) override;
    // These also reset every button state to 0.
    QList<ColourEntry> takeEntries(const QVector<int>& rows) override;
    void insertEntries(const QVector<int>& rows, const QList<ColourEntry>& entries) override;
    void setOrder(const QVector<int>& order) override;
    void takeEntriesFrom(CColourTable& other) override;
    // Resets every button state to 0; the states do not move with their rows.
    void sort() override;
    // Puts entry at index (0..count()); every button state goes back to 0,
    // as after a sort.
    void insertEntry(int index, const ColourEntry& entry);

    // Exchanges everything with other: entries, file name, header, untitled
    // flag and button states. A file is read into a set of its own and put in
    // place only once it has been read completely.
    void swap(CDataColourTable& other);

    bool untitled() const { return m_untitled; }
    void setUntitled(bool untitled) { m_untitled = untitled; }

    const QList<int>& editStates() const { return m_editStates; }
    const QList<int>& deleteStates() const { return m_deleteStates; }
    void setEditState(int index, int state) { m_editStates[index] = state; }
    void setDeleteState(int index, int state) { m_deleteStates[index] = state; }

private:
    // A state of 0 for each entry.
    void resetStates();

    bool m_untitled = false;
    QList<int> m_editStates;
    QList<int> m_deleteStates;
};

#endif
