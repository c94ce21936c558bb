#include "tables/CColourTable.h"

#include "tables/ColourTableFile.h"
#include "tables/RegularFile.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <vector>

namespace {

// The wait cursor while a table loads; only where there is a GUI to show it
// (a benchmark or command-line tool has none).
class WaitCursor
{
public:
    WaitCursor()
        : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

} // namespace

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

QList<ColourEntry*> CColourTable::takeEntries(const QVector<int>& rows)
{
    // One pass that closes up the gaps: a row at a time would move the rest
    // of a long table once per row.
    QList<ColourEntry*> taken;
    taken.reserve(rows.size());
    int next = 0;
    int kept = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (next < rows.size() && rows.at(next) == i) {
            taken.append(m_entries.at(i));
            ++next;
        } else {
            m_entries[kept++] = m_entries.at(i);
        }
    }
    m_entries.erase(m_entries.begin() + kept, m_entries.end());
    return taken;
}

void CColourTable::insertEntries(const QVector<int>& rows, const QList<ColourEntry*>& entries)
{
    const int total = m_entries.size() + entries.size();
    QList<ColourEntry*> merged;
    merged.reserve(total);
    int next = 0;
    int old = 0;
    for (int row = 0; row < total; ++row) {
        if (next < rows.size() && rows.at(next) == row)
            merged.append(entries.at(next++));
        else if (old < m_entries.size())
            merged.append(m_entries.at(old++));
    }
    // Rows past the end (not ascending, say) still keep every entry.
    while (next < entries.size())
        merged.append(entries.at(next++));
    m_entries.swap(merged);
}

void CColourTable::setOrder(const QList<ColourEntry*>& order)
{
    m_entries = order;
}

void CColourTable::setEntryColour(int index, const RgbColour& colour)
{
    ColourEntry* entry = m_entries.at(index);
    entry->colour = colour;
    entry->lab = rgbToLab(colour);
}

QCollator CColourTable::nameCollator()
{
    // As the user's language orders names (an accented letter beside its
    // base letter, not after Z), letter case aside and numbers by value
    // ("Red 2" before "Red 10"). The C locale (no language set) would order
    // by code point, letter case first: its stand-in is English, whose order
    // is Unicode's root order.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator{locale};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

void CColourTable::sort()
{
    m_entries = sortedByName(m_entries);
}

QList<ColourEntry*> CColourTable::sortedByName(const QList<ColourEntry*>& entries)
{
    // One sort key per entry, made once: a table may hold tens of thousands.
    // Entries of one name keep their order.
    const QCollator collator = nameCollator();
    struct Keyed
    {
        QCollatorSortKey key;
        ColourEntry* entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(entries.size()));
    for (ColourEntry* entry : entries)
        keyed.push_back(Keyed{collator.sortKey(entry->name), entry});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& x, const Keyed& y) { return x.key.compare(y.key) < 0; });
    QList<ColourEntry*> sorted;
    sorted.reserve(entries.size());
    for (const Keyed& item : keyed)
        sorted.append(item.entry);
    return sorted;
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

int CColourTable::load(const QString& fileName, qint64* lineNumber, QString* problem)
{
    // Checked before opening: opening a FIFO would wait for a writer.
    if (!isRegularFile(fileName))
        return 1;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 1;

    WaitCursor waitCursor;
    clear();
    m_fileName = fileName;
    qint64 line = 0;
    const FileStamp stamp = FileStamp::of(fileName);
    const int result = readColourTable(file, *this, &line, colourTableMaxEntries, problem);
    m_fileStamp = result == 0 ? stamp : FileStamp();
    if (lineNumber)
        *lineNumber = line;
    return result;
}

bool CColourTable::changedOnDisk() const
{
    // A stamp of another file (a copy saved elsewhere) says nothing of this one.
    if (m_fileName.isEmpty() || !m_fileStamp.exists
        || QFileInfo(m_fileName).absoluteFilePath() != m_fileStamp.path)
        return false;
    // A file that is gone (or is no regular file now) holds no one's changes;
    // the save says what becomes of it.
    const FileStamp now = FileStamp::of(m_fileName);
    return now.exists && now != m_fileStamp;
}
