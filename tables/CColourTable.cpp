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
#include <utility>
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

CColourTable::~CColourTable() = default;

void CColourTable::destroyEntries()
{
    m_records.release();
    m_names.release();
    m_holes = 0;
}

CColourTable::Record CColourTable::makeRecord(const QString& name, const RgbColour& colour, const LabColour& lab)
{
    Record record{colour, lab, qint64(m_names.size()), qint64(name.size())};
    m_names.append(name.constData(), size_t(name.size()));
    return record;
}

void CColourTable::releaseName(const Record& record)
{
    m_holes += record.nameLength;
    if (m_holes > qint64(m_names.size()) / 2)
        compactNames();
}

void CColourTable::compactNames()
{
    FlatArray<QChar> names;
    names.reserve(m_names.size() - size_t(m_holes));
    for (size_t i = 0; i < m_records.size(); ++i) {
        Record& record = m_records[i];
        const QChar* from = m_names.data() + record.nameOffset;
        record.nameOffset = qint64(names.size());
        names.append(from, size_t(record.nameLength));
    }
    m_names.swap(names);
    m_holes = 0;
}

void CColourTable::addEntry(const ColourEntry& entry)
{
    m_records.push_back(makeRecord(entry.name, entry.colour, entry.lab));
}

void CColourTable::insertRecord(int index, const ColourEntry& entry)
{
    const Record record = makeRecord(entry.name, entry.colour, entry.lab);
    m_records.insert(size_t(index), record);
}

void CColourTable::swapEntries(CColourTable& other)
{
    m_records.swap(other.m_records);
    m_names.swap(other.m_names);
    std::swap(m_holes, other.m_holes);
}

void CColourTable::takeEntriesFrom(CColourTable& other)
{
    swapEntries(other);
    other.destroyEntries();
}

void CColourTable::clear()
{
    destroyEntries();
    m_fileName.clear();
    m_header.clear();
}

ColourEntry CColourTable::entry(int index) const
{
    ColourEntry entry;
    const Record& record = m_records[size_t(index)];
    entry.name = name(index);
    entry.colour = record.colour;
    entry.lab = record.lab;
    return entry;
}

QString CColourTable::name(int index) const
{
    return nameView(index).toString();
}

QStringView CColourTable::nameView(int index) const
{
    const Record& record = m_records[size_t(index)];
    return QStringView(m_names.data() + record.nameOffset, qsizetype(record.nameLength));
}

void CColourTable::setEntryName(int index, const QString& name)
{
    Record& record = m_records[size_t(index)];
    m_holes += record.nameLength;
    record.nameOffset = qint64(m_names.size());
    record.nameLength = name.size();
    m_names.append(name.constData(), size_t(name.size()));
    if (m_holes > qint64(m_names.size()) / 2)
        compactNames();
}

bool CColourTable::removeEntry(int index)
{
    if (index < 0 || index >= count())
        return false;
    const Record record = m_records[size_t(index)];
    m_records.erase(size_t(index));
    releaseName(record);
    return true;
}

QList<ColourEntry> CColourTable::takeEntries(const QVector<int>& rows)
{
    // One pass that closes up the gaps: a row at a time would move the rest
    // of a long table once per row.
    QList<ColourEntry> taken;
    taken.reserve(rows.size());
    int next = 0;
    size_t kept = 0;
    qint64 freed = 0;
    for (int i = 0; i < count(); ++i) {
        if (next < rows.size() && rows.at(next) == i) {
            taken.append(entry(i));
            freed += m_records[size_t(i)].nameLength;
            ++next;
        } else {
            m_records[kept++] = m_records[size_t(i)];
        }
    }
    m_records.truncate(kept);
    m_holes += freed;
    if (m_holes > qint64(m_names.size()) / 2)
        compactNames();
    return taken;
}

void CColourTable::insertEntries(const QVector<int>& rows, const QList<ColourEntry>& entries)
{
    const size_t total = m_records.size() + size_t(entries.size());
    FlatArray<Record> merged;
    merged.reserve(total);
    int next = 0;
    size_t old = 0;
    for (size_t row = 0; row < total; ++row) {
        if (next < rows.size() && size_t(rows.at(next)) == row) {
            const ColourEntry& entry = entries.at(next++);
            merged.push_back(makeRecord(entry.name, entry.colour, entry.lab));
        } else if (old < m_records.size()) {
            merged.push_back(m_records[old++]);
        }
    }
    // Rows past the end (not ascending, say) still keep every entry.
    while (next < entries.size()) {
        const ColourEntry& entry = entries.at(next++);
        merged.push_back(makeRecord(entry.name, entry.colour, entry.lab));
    }
    m_records.swap(merged);
}

void CColourTable::setOrder(const QVector<int>& order)
{
    if (order.size() != count())
        return;
    std::vector<bool> seen(m_records.size(), false);
    for (int from : order) {
        if (from < 0 || from >= count() || seen[size_t(from)])
            return;
        seen[size_t(from)] = true;
    }
    FlatArray<Record> ordered;
    ordered.reserve(m_records.size());
    for (int from : order)
        ordered.push_back(m_records[size_t(from)]);
    m_records.swap(ordered);
}

QVector<int> CColourTable::inverseOrder(const QVector<int>& order)
{
    QVector<int> inverse(order.size());
    for (int i = 0; i < order.size(); ++i)
        inverse[order.at(i)] = i;
    return inverse;
}

void CColourTable::setEntryColour(int index, const RgbColour& colour)
{
    Record& record = m_records[size_t(index)];
    record.colour = colour;
    record.lab = rgbToLab(colour);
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
    setOrder(sortedOrder());
}

QVector<int> CColourTable::sortedOrder() const
{
    // One sort key per entry, made once: a table may hold tens of thousands.
    // Entries of one name keep their order.
    const QCollator collator = nameCollator();
    struct Keyed
    {
        QCollatorSortKey key;
        int row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_records.size());
    for (int i = 0; i < count(); ++i)
        keyed.push_back(Keyed{collator.sortKey(name(i)), i});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& x, const Keyed& y) { return x.key.compare(y.key) < 0; });
    QVector<int> order;
    order.reserve(count());
    for (const Keyed& item : keyed)
        order.append(item.row);
    return order;
}

int CColourTable::sortedRowFor(const QString& name) const
{
    const QCollator collator = nameCollator();
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (collator.compare(name, nameView(middle)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void CColourTable::addColour(const QString& name, const RgbColour& colour)
{
    addEntry(name, colour);
    sort();
}

bool CColourTable::contains(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (nameView(i) == name)
            return true;
    return false;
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
