#ifndef TINTWISE_TESTS_TABLEROUNDTRIP_H
#define TINTWISE_TESTS_TABLEROUNDTRIP_H

#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <QBuffer>
#include <QString>

#include <cmath>

// Reads bytes into table; the reader's result, or -1 when the buffer fails.
inline int readTableBytes(QByteArray bytes, CColourTable& table, qint64* line)
{
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return -1;
    return readColourTable(buffer, table, line);
}

// The bytes the writer gives for table; false (with the writer's reason in
// *problem) when it refuses.
inline bool writeTableBytes(const CColourTable& table, QByteArray* bytes, QString* problem)
{
    bytes->clear();
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    return writeColourTable(buffer, table, problem);
}

// load -> save -> load on a table file's bytes. When they read as a table,
// the writer must write it, the reader must read that back to the same
// header, the same names (commas as semicolons: the format's one change) and
// the same components to the four decimals written, and writing again must
// give the same bytes. Returns what went wrong, or an empty string.
inline QString roundTripFault(const QByteArray& bytes)
{
    CLibColourTable first;
    qint64 line = 0;
    if (readTableBytes(bytes, first, &line) != 0)
        return QString(); // not a table: nothing to write
    QByteArray written;
    QString problem;
    if (!writeTableBytes(first, &written, &problem))
        return QStringLiteral("the table read is not written: ") + problem;
    CLibColourTable second;
    if (readTableBytes(written, second, &line) != 0)
        return QStringLiteral("what was written does not read back: line %1").arg(line);
    if (second.header() != first.header())
        return QStringLiteral("header |%1| read back as |%2|").arg(first.header(), second.header());
    if (second.count() != first.count())
        return QStringLiteral("%1 entries read back as %2").arg(first.count()).arg(second.count());
    for (int i = 0; i < first.count(); ++i) {
        const ColourEntry a = first.entry(i);
        const ColourEntry b = second.entry(i);
        QString name = a.name;
        name.replace(QLatin1Char(','), QLatin1Char(';'));
        if (b.name != name)
            return QStringLiteral("name |%1| read back as |%2|").arg(a.name, b.name);
        const double as[] = {a.colour.r, a.colour.g, a.colour.b};
        const double bs[] = {b.colour.r, b.colour.g, b.colour.b};
        for (int c = 0; c < 3; ++c) {
            // Half the last written decimal, and the rounding of a double.
            if (!(std::fabs(as[c] - bs[c]) <= 0.5e-4 + std::fabs(as[c]) * 1e-15)) {
                return QStringLiteral("component %1 of entry %2: %3 read back as %4")
                    .arg(c)
                    .arg(i)
                    .arg(as[c], 0, 'g', 17)
                    .arg(bs[c], 0, 'g', 17);
            }
        }
    }
    QByteArray again;
    if (!writeTableBytes(second, &again, &problem) || again != written)
        return QStringLiteral("written again, the table gives other bytes");
    return QString();
}

#endif
