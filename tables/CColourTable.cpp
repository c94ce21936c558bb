#include "tables/CColourTable.h"

#include <algorithm>

CColourTable::CColourTable() = default;

CColourTable::~CColourTable()
{
    destroyEntries();
}

void CColourTable::destroyEntries()
{
    qDeleteAll(m_entries);
    m_entries.clear();
}

void CColourTable::addEntry(ColourEntry* entry)
{
    m_entries.append(entry);
}

void CColourTable::clear()
{
    destroyEntries();
    m_fileName.clear();
    m_header.clear();
}

bool CColourTable::removeEntry(int index)
{
    if (index < 0 || index >= m_entries.size())
        return false;
    delete m_entries.takeAt(index);
    return true;
}

void CColourTable::sort()
{
    std::sort(m_entries.begin(), m_entries.end(), [](const ColourEntry* x, const ColourEntry* y) {
        return QString::compare(x->name, y->name, Qt::CaseInsensitive) < 0;
    });
}

void CColourTable::addColour(const QString& name, const RgbColour& colour)
{
    addEntry(new ColourEntry(name, colour));
    sort();
}

bool CColourTable::contains(const QString& name) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&name](const ColourEntry* e) { return e->name == name; });
}
