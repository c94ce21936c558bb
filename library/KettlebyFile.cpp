#include "library/KettlebyFile.h"

#include "tables/TextLineReader.h"

#include "colour/ColourConversions.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"

#include <QByteArray>
#include <QIODevice>
#include <QtMath>

#include <cstring>

namespace {

QString recordName(const QString& rest)
{
    QString name;
    name.reserve(rest.size());
    const int size = rest.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = rest.at(i);
        if (c == QLatin1Char('\\')) {
            // Whatever follows is kept, even a final '='; a backslash that
            // ends the line escapes nothing and is dropped.
            if (i + 1 < size)
                name += rest.at(++i);
        } else if (c == QLatin1Char('=') && i == size - 1) {
            break;
        } else {
            name += c;
        }
    }
    return name;
}

} // namespace

QString cleanImportLine(const QString& line)
{
    QString text = line.trimmed();
    const int comment = text.indexOf(QLatin1Char('#'));
    if (comment >= 0)
        text = text.left(comment).trimmed();

    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : qAsConst(text)) {
        const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t');
        if (!blank)
            result += c;
        else if (!inRun)
            result += QLatin1Char(' ');
        inRun = blank;
    }
    return result;
}

bool readImportRecord(CLibColourTable* table, QString& line)
{
    double values[3];
    int start = 0;
    for (double& value : values) {
        const int slash = line.indexOf(QLatin1Char('/'), start);
        if (slash < 0)
            return false;
        bool ok = false;
        value = QStringView(line).mid(start, slash - start).toDouble(&ok);
        if (!ok || !qIsFinite(value))
            return false;
        start = slash + 1;
    }

    const LabColour lab{values[0], values[1], values[2]};
    // labToRgb holds every component to 0..1, so even a far-out L*a*b* gives
    // a colour the table file can hold.
    // The name as the table file will give it back (an escaped blank could
    // make two in a row, a comma becomes a semicolon), so the imported table
    // reads back as it was imported.
    auto* entry = new ColourEntry(typedColourName(recordName(line.mid(start))), labToRgb(lab));
    // The record's own values, not those of the computed RGB read back.
    entry->lab = lab;
    table->addEntry(entry);
    return true;
}

qint64 readImportFile(CLibColourTable* table, QIODevice* file)
{
    // The table reader's lines: CR, LF and CR LF each end one, and a line
    // longer than a table line may be is a bad line, not a huge allocation.
    TextLineReader reader(*file);
    qint64 lineNumber = 0;
    const char* bytes = nullptr;
    int length = 0;
    for (;;) {
        const TextLineReader::Result next = reader.next(&bytes, &length);
        if (next == TextLineReader::End)
            return 0;
        ++lineNumber;
        if (next != TextLineReader::Line)
            return lineNumber; // too long, or the device failed
        if (lineNumber == 1 && length >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
            bytes += 3;
            length -= 3;
        }
        if (const void* nul = std::memchr(bytes, 0, size_t(length)))
            length = int(static_cast<const char*>(nul) - bytes);

        QString line = cleanImportLine(QString::fromUtf8(bytes, length));
        if (!line.isEmpty() && !readImportRecord(table, line))
            return lineNumber;
    }
}
