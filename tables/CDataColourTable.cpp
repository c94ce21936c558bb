#include "tables/CDataColourTable.h"

#include <utility>

void CDataColourTable::addEntry(const ColourEntry& entry)
{
    m_editStates.append(0);
    m_deleteStates.append(0);
    CColourTable::addEntry(entry);
}

void CDataColourTable::insertEntry(int index, const ColourEntry& entry)
{
    m_editStates.insert(index, 0);
    m_deleteStates.insert(index, 0);
    for (int& state : m_editStates)
        state = 0;
    for (int& state : m_deleteStates)
        state = 0;
    insertRecord(index, entry);
}

void CDataColourTable::clear()
{
    m_editStates.clear();
    m_deleteStates.clear();
    CColourTable::clear();
}

bool CDataColourTable::removeEntry(int index)
{
    if (index < 0 || index >= count())
        return false;
    m_editStates.removeAt(index);
    m_deleteStates.removeAt(index);
    return CColourTable::removeEntry(index);
}

void CDataColourTable::sort()
{
    for (int& state : m_editStates)
        state = 0;
    for (int& state : m_deleteStates)
        state = 0;
    CColourTable::sort();
}

void CDataColourTable::swap(CDataColourTable& other)
{
    swapEntries(other);
    m_fileName.swap(other.m_fileName);
    m_header.swap(other.m_header);
    std::swap(m_untitled, other.m_untitled);
    m_editStates.swap(other.m_editStates);
    m_deleteStates.swap(other.m_deleteStates);
}

QList<ColourEntry> CDataColourTable::takeEntries(const QVector<int>& rows)
{
    QList<ColourEntry> taken = CColourTable::takeEntries(rows);
    resetStates();
    return taken;
}

void CDataColourTable::insertEntries(const QVector<int>& rows, const QList<ColourEntry>& entries)
{
    CColourTable::insertEntries(rows, entries);
    resetStates();
}

void CDataColourTable::setOrder(const QVector<int>& order)
{
    CColourTable::setOrder(order);
    resetStates();
}

void CDataColourTable::takeEntriesFrom(CColourTable& other)
{
    CColourTable::takeEntriesFrom(other);
    resetStates();
}

void CDataColourTable::resetStates()
{
    m_editStates.clear();
    m_deleteStates.clear();
    m_editStates.reserve(count());
    m_deleteStates.reserve(count());
    for (int i = 0; i < count(); ++i) {
        m_editStates.append(0);
        m_deleteStates.append(0);
    }
}
