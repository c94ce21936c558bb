#include "library/KettlebyFile.h"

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
        value = line.midRef(start, slash - start).toDouble(&ok);
        if (!ok || !qIsFinite(value))
            return false;
        start = slash + 1;
    }

    const LabColour lab{values[0], values[1], values[2]};
    // labToRgb holds every component to 0..1, so even a far-out L*a*b* gives
    // a colour the table file can hold.
    auto* entry = new ColourEntry(recordName(line.mid(start)), labToRgb(lab));
    // The record's own values, not those of the computed RGB read back.
    entry->lab = lab;
    table->addEntry(entry);
    return true;
}

qint64 readImportFile(CLibColourTable* table, QIODevice* file)
{
    // Room for one byte more than a line may hold, and its line end, so that
    // a longer line shows as one that has not ended; the terminating NUL
    // that readLine adds takes the last byte.
    QByteArray buffer(colourTableMaxLineLength + 3, Qt::Uninitialized);
    qint64 lineNumber = 0;
    while (!file->atEnd()) {
        ++lineNumber;
        const qint64 read = file->readLine(buffer.data(), buffer.size());
        if (read <= 0)
            return lineNumber; // the device failed
        int length = int(read);
        const char* bytes = buffer.constData();
        if (bytes[length - 1] == '\n')
            --length;
        else if (!file->atEnd())
            return lineNumber;
        if (length > colourTableMaxLineLength)
            return lineNumber;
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
    return 0;
}
