#ifndef TINTWISE_TABLES_CCOLOURTABLE_H
#define TINTWISE_TABLES_CCOLOURTABLE_H

#include "tables/ColourEntry.h"
#include "tables/FileStamp.h"
#include "tables/FlatArray.h"

#include <QCollator>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVector>

// An ordered list of named colours with the file it came from and that file's
// comment lines. The entries live in one contiguous store rather than as a
// heap object each, for a table may hold millions: the colours and their
// L*a*b* in one array of records, the names in one UTF-16 buffer that each
// record points into. A rename appends the new name and a removal leaves a
// hole in the buffer; the buffer is compacted once the holes pass half of it.
class CColourTable
{
public:
    CColourTable();
    virtual ~CColourTable();

    CColourTable(const CColourTable&) = delete;
    CColourTable& operator=(const CColourTable&) = delete;

    // Appends; no sorting, no duplicate check.
    void addEntry(const QString& name, const RgbColour& colour) { addEntry(ColourEntry(name, colour)); }
    // Appends entry as it is, its lab too (a record may hold an L*a*b* of its
    // own, which the colour only comes near).
    virtual void addEntry(const ColourEntry& entry);
    // Empties the table; fileName and header become empty.
    virtual void clear();
    // False, changing nothing, when index is out of range.
    virtual bool removeEntry(int index);
    // Takes the entries at rows (ascending, distinct, in range) out of the
    // table in one pass and gives them to the caller, in the same order.
    virtual QList<ColourEntry> takeEntries(const QVector<int>& rows);
    // Puts entries back so that entries[i] ends at rows[i] (ascending, each a
    // row of the table after the insertion): the inverse of takeEntries.
    virtual void insertEntries(const QVector<int>& rows, const QList<ColourEntry>& entries);
    // Reorders the entries: row i becomes the entry that was at order[i].
    // order is a permutation of 0..count()-1; anything else changes nothing.
    virtual void setOrder(const QVector<int>& order);
    // This table's entries become other's, and other is left without any
    // (its file name and header stay).
    virtual void takeEntriesFrom(CColourTable& other);
    // By name as the default locale orders names (QCollator: letter case
    // aside, accented letters beside their base letter, numbers by value);
    // entries of one name keep their order.
    virtual void sort();
    // The order (for setOrder) that sort() would give.
    QVector<int> sortedOrder() const;
    // The order that undoes setOrder(order).
    static QVector<int> inverseOrder(const QVector<int>& order);
    // The row at which name goes in a table sorted by name: after every
    // entry whose name does not sort after it.
    int sortedRowFor(const QString& name) const;
    // The collator sort() orders names by.
    static QCollator nameCollator();

    const QString& fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& header() const { return m_header; }
    void setHeader(const QString& header) { m_header = header; }

    int count() const { return int(m_records.size()); }
    // A copy of the entry at index (0..count()-1).
    ColourEntry entry(int index) const;
    QString name(int index) const;
    // The name without a copy; valid until the table next changes.
    QStringView nameView(int index) const;
    const RgbColour& colour(int index) const { return m_records[size_t(index)].colour; }
    const LabColour& lab(int index) const { return m_records[size_t(index)].lab; }
    void setEntryName(int index, const QString& name);
    // The colour and the L*a*b* made from it.
    void setEntryColour(int index, const RgbColour& colour);

    // Adds through addEntry, then sorts. The caller trims, replaces commas and
    // checks for duplicates.
    void addColour(const QString& name, const RgbColour& colour);
    // Exact, case-sensitive.
    bool contains(const QString& name) const;

    // 0 loaded; 1 the file cannot be opened (table untouched): missing, or
    // not a regular file; 2 a bad colour line, whose number is put in
    // *lineNumber and what is wrong with it in *problem (see
    // readColourTable), and the table is cleared; 3 more colours than
    // colourTableMaxEntries, the table cleared too.
    int load(const QString& fileName, qint64* lineNumber, QString* problem = nullptr);
    // Written by saveColourTableFile (tables/ColourTableFile.h), or with the
    // program's messages by saveTableWithMessages (widgets/TableFileMessages.h).

    // The file as it was when this table last read or wrote it; and whether
    // it has been changed since by someone else (false for a table not read
    // from a file).
    const FileStamp& fileStamp() const { return m_fileStamp; }
    void setFileStamp(const FileStamp& stamp) { m_fileStamp = stamp; }
    bool changedOnDisk() const;

protected:
    // One entry: its colour, the L*a*b* made from it, and where its name
    // lies in m_names (64-bit: the buffer may outgrow 2^31 characters).
    struct Record
    {
        RgbColour colour;
        LabColour lab;
        qint64 nameOffset;
        qint64 nameLength;
    };

    void destroyEntries();
    // Puts entry at index (0..count()).
    void insertRecord(int index, const ColourEntry& entry);
    // Exchanges the entries (not the file name, header or stamp) with other.
    void swapEntries(CColourTable& other);

    FileStamp m_fileStamp;

    QString m_fileName;
    QString m_header;

private:
    Record makeRecord(const QString& name, const RgbColour& colour, const LabColour& lab);
    // Counts the name of a record that goes as a hole; compacts when due.
    void releaseName(const Record& record);
    void compactNames();

    FlatArray<Record> m_records;
    FlatArray<QChar> m_names;
    // Characters of m_names no record points to.
    qint64 m_holes = 0;
};

#endif
