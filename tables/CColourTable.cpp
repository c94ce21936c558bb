#include "tables/CColourTable.h"

#include "tables/ColourTableFile.h"
#include "tables/RegularFile.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>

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

int CColourTable::load(const QString& fileName, qint64* lineNumber)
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
    const int result = readColourTable(file, *this, &line);
    if (lineNumber)
        *lineNumber = line;
    return result;
}
