#ifndef TINTWISE_TABLES_CCOLOURTABLE_H
#define TINTWISE_TABLES_CCOLOURTABLE_H

#include "tables/ColourEntry.h"
#include "tables/FileStamp.h"

#include <QCollator>
#include <QList>
#include <QString>
#include <QVector>

// An ordered list of named colours with the file it came from and that file's
// comment lines. The table owns its entries.
class CColourTable
{
public:
    CColourTable();
    virtual ~CColourTable();

    CColourTable(const CColourTable&) = delete;
    CColourTable& operator=(const CColourTable&) = delete;

    // Appends and takes ownership; no sorting, no duplicate check.
    virtual void addEntry(ColourEntry* entry);
    // Destroys every entry; fileName and header become empty.
    virtual void clear();
    // False, changing nothing, when index is out of range.
    virtual bool removeEntry(int index);
    // Takes the entries at rows (ascending, distinct, in range) out of the
    // table in one pass and gives them to the caller, in the same order.
    virtual QList<ColourEntry*> takeEntries(const QVector<int>& rows);
    // Puts entries back so that entries[i] ends at rows[i] (ascending, each a
    // row of the table after the insertion) and takes ownership: the inverse
    // of takeEntries.
    virtual void insertEntries(const QVector<int>& rows, const QList<ColourEntry*>& entries);
    // The entries become order: the same ones in another order, or others
    // too. Entries left out pass to the caller, new ones to the table.
    virtual void setOrder(const QList<ColourEntry*>& order);
    // By name as the default locale orders names (QCollator: letter case
    // aside, accented letters beside their base letter, numbers by value);
    // entries of one name keep their order.
    virtual void sort();
    // The collator sort() orders names by.
    static QCollator nameCollator();
    // entries in the order sort() gives.
    static QList<ColourEntry*> sortedByName(const QList<ColourEntry*>& entries);

    const QString& fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& header() const { return m_header; }
    void setHeader(const QString& header) { m_header = header; }

    int count() const { return m_entries.size(); }
    ColourEntry* entry(int index) const { return m_entries.at(index); }
    const QList<ColourEntry*>& entries() const { return m_entries; }
    void setEntryName(int index, const QString& name) { m_entries.at(index)->name = name; }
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
    void destroyEntries();

    FileStamp m_fileStamp;

    QString m_fileName;
    QString m_header;
    QList<ColourEntry*> m_entries;
};

#endif
