#include "library/KettlebyFile.h"

#include "tables/TextLineReader.h"

#include "colour/ColourConversions.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/NumberText.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QIODevice>
#include <QLocale>
#include <QtMath>

#include <cstring>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("KettlebyFile", text);
}

// Why the value of one of a record's three numbers is none: missing, not
// written as a number, beyond what a double holds ("1e400"), or not finite.
QString valueProblem(const QString& which, const QString& text, bool finite)
{
    if (text.isEmpty())
        return translated("the %1 value is missing (a record is \"L*/a*/b*/name\")").arg(which);
    if (finite)
        return translated("the %1 value \"%2\" is not a finite number").arg(which, shortenedForMessage(text));
    if (numberBeyondRange(text))
        return translated("the %1 value \"%2\" is out of range").arg(which, shortenedForMessage(text));
    return translated("the %1 value \"%2\" is not a number").arg(which, shortenedForMessage(text));
}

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

bool readImportRecord(CLibColourTable* table, QString& line, QString* problem)
{
    static const char* const components[] = {"L*", "a*", "b*"};
    double values[3];
    int start = 0;
    for (int i = 0; i < 3; ++i) {
        const int slash = line.indexOf(QLatin1Char('/'), start);
        // A value the line ends with is judged as a number first: "60/x" is
        // told that "x" is none.
        const QString text = (slash < 0 ? line.mid(start) : line.mid(start, slash - start)).trimmed();
        bool ok = false;
        values[i] = text.toDouble(&ok);
        if (!ok || !qIsFinite(values[i])) {
            if (problem)
                *problem = valueProblem(QLatin1String(components[i]), text, ok);
            return false;
        }
        if (slash < 0) {
            if (problem) {
                *problem = i == 2 ? translated("there is no name after the b* value (a record is \"L*/a*/b*/name\")")
                                  : translated("the line ends after the %1 value (a record is \"L*/a*/b*/name\")")
                                        .arg(QLatin1String(components[i]));
            }
            return false;
        }
        start = slash + 1;
    }

    const LabColour lab{values[0], values[1], values[2]};
    // labToRgb holds every component to 0..1, so even a far-out L*a*b* gives
    // a colour the table file can hold.
    // The name as the table file will give it back (an escaped blank could
    // make two in a row, a comma becomes a semicolon), so the imported table
    // reads back as it was imported.
    ColourEntry entry(typedColourName(recordName(line.mid(start))), labToRgb(lab));
    // The record's own values, not those of the computed RGB read back.
    entry.lab = lab;
    table->addEntry(entry);
    return true;
}

qint64 readImportFile(CLibColourTable* table, QIODevice* file, QString* problem)
{
    QString ownProblem;
    QString& why = problem ? *problem : ownProblem;
    why.clear();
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
        if (next == TextLineReader::TooLong) {
            why = translated("the line is longer than %1 bytes, the most a line may hold")
                      .arg(QLocale().toString(colourTableMaxLineLength));
            return lineNumber;
        }
        if (next != TextLineReader::Line) {
            why = translated("the file could not be read (%1)").arg(file->errorString());
            return lineNumber;
        }
        if (lineNumber == 1 && length >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
            bytes += 3;
            length -= 3;
        }
        // The whole line, what follows a NUL too, without its byte-order
        // mark: what tells binary data.
        const int fullLength = length;
        if (const void* nul = std::memchr(bytes, 0, size_t(length)))
            length = int(static_cast<const char*>(nul) - bytes);

        QString line = cleanImportLine(QString::fromUtf8(bytes, length));
        if (!line.isEmpty() && !readImportRecord(table, line, &why)) {
            // A binary file's lines are seldom records: that they are not
            // text is the reason to give.
            const QString binary = binaryDataIn(bytes, fullLength);
            if (!binary.isEmpty())
                why = translated("the line holds binary data (%1), not text").arg(binary);
            return lineNumber;
        }
    }
}
