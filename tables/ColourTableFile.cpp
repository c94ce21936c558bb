#include "tables/ColourTableFile.h"

#include "tables/TextLineReader.h"

#include "tables/CColourTable.h"
#include "tables/NumberText.h"
#include "tables/RegularFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>
#include <QtMath>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {


// Replaces every run of spaces and tabs with one space.
QString collapseBlanks(const QString& text)
{
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1String("  ")))
        return text;
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t');
        if (!blank)
            result.append(c);
        else if (!inRun)
            result.append(QLatin1Char(' '));
        inRun = blank;
    }
    return result;
}

// "red, green, blue, name": three numbers, each ended by the first comma after
// it, then the trimmed rest as the name (which may hold further commas).
// "nan" and "inf" are refused: such a colour has no difference to anything, and
// sorting by difference needs one.
bool parseColourLine(const QString& line, RgbColour* colour, QString* name)
{
    double components[3];
    int start = 0;
    for (double& component : components) {
        const int comma = line.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            return false;
        bool ok = false;
        component = QStringView(line).mid(start, comma - start).toDouble(&ok);
        if (!ok || !qIsFinite(component))
            return false;
        start = comma + 1;
    }
    *colour = RgbColour{components[0], components[1], components[2]};
    *name = line.mid(start).trimmed();
    return name->size() <= colourTableMaxTextLength;
}

// The usual colour line ("0.5020, 0.2510, 1.0000, Some Name") read straight
// from its bytes, without the strings of the general route: a few times
// faster on a large table. Only lines whose meaning is certain take this way
// (ASCII up to the name, numbers in plain decimal form); every other line,
// good or bad, is left to the general route, which decides.
enum class PlainLine { Blank, Colour, Other };

// The ASCII characters QString::trimmed() removes.
bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAscii(const char* begin, const char* end)
{
    for (const char* p = begin; p < end; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    }
    return true;
}

void trimAscii(const char** begin, const char** end)
{
    while (*begin < *end && isAsciiSpace(**begin))
        ++*begin;
    while (*end > *begin && isAsciiSpace((*end)[-1]))
        --*end;
}

// An optional '-', digits, and optionally '.' and more digits; blanks around
// it ignored. std::from_chars rounds correctly, as QString::toDouble does, so
// both routes give the same number.
bool readPlainNumber(const char* begin, const char* end, double* value)
{
    trimAscii(&begin, &end);
    if (end - begin > 40)
        return false;
    const char* p = begin;
    if (p < end && *p == '-')
        ++p;
    const char* digits = p;
    while (p < end && isDigit(*p))
        ++p;
    if (p == digits)
        return false;
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        while (p < end && isDigit(*p))
            ++p;
        if (p == fraction)
            return false;
    }
    if (p != end)
        return false;
    const std::from_chars_result result = std::from_chars(begin, end, *value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(*value);
}

// The name from its bytes as the general route makes it: trimmed, every run
// of spaces and tabs one space. The byte before begin must be ASCII (the
// comma, or a blank after it).
QString plainName(const char* begin, const char* end)
{
    trimAscii(&begin, &end);
    if (!isAscii(begin, end)) {
        // Decoded from the byte before: QString::fromUtf8 drops a byte-order
        // mark at the start of what it decodes, which the general route,
        // decoding the whole line, keeps in a name.
        return collapseBlanks(QString::fromUtf8(begin - 1, int(end - begin) + 1).mid(1).trimmed());
    }
    QByteArray collapsed;
    const char* p = begin;
    for (; p < end; ++p) {
        if (*p == '\t' || (*p == ' ' && p + 1 < end && (p[1] == ' ' || p[1] == '\t')))
            break;
    }
    if (p == end)
        return QString::fromLatin1(begin, int(end - begin));
    collapsed.reserve(int(end - begin));
    bool inRun = false;
    for (p = begin; p < end; ++p) {
        const bool blank = *p == ' ' || *p == '\t';
        if (!blank)
            collapsed.append(*p);
        else if (!inRun)
            collapsed.append(' ');
        inRun = blank;
    }
    return QString::fromLatin1(collapsed);
}

PlainLine readPlainLine(const char* begin, const char* end, RgbColour* colour, QString* name)
{
    while (begin < end && isAsciiSpace(*begin))
        ++begin;
    if (begin == end)
        return PlainLine::Blank;
    if (*begin == '#' || static_cast<unsigned char>(*begin) >= 0x80)
        return PlainLine::Other;
    if (const void* comment = std::memchr(begin, '#', size_t(end - begin)))
        end = static_cast<const char*>(comment);

    double components[3];
    for (double& component : components) {
        const void* comma = std::memchr(begin, ',', size_t(end - begin));
        if (!comma || !readPlainNumber(begin, static_cast<const char*>(comma), &component))
            return PlainLine::Other;
        begin = static_cast<const char*>(comma) + 1;
    }
    *colour = RgbColour{components[0], components[1], components[2]};
    *name = plainName(begin, end);
    return name->size() <= colourTableMaxTextLength ? PlainLine::Colour : PlainLine::Other;
}

QString translated(const char* text)
{
    return QCoreApplication::translate("ColourTableFile", text);
}

// Every non-blank header line must be a comment line, or the file could not
// be read back; a line set without its '#' gets one. CR ends a line as LF
// does, and a NUL would end it early: both are made line ends or blanks here.
QString writtenHeader(const QString& header)
{
    QString text = header;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(0), QLatin1Char(' '));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
            line.prepend(QLatin1Char('#'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Commas separate the fields, a line break would end the line and a NUL would
// end it early.
QString writtenName(QString name)
{
    for (QChar& c : name) {
        if (c == QLatin1Char(','))
            c = QLatin1Char(';');
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.isNull())
            c = QLatin1Char(' ');
    }
    return name;
}

// Four decimals, as long as that stays short. A component of more than ten
// integer digits (never a colour, but a file may hold one) is written in the
// shortest form that reads back the same, "1e+300" rather than a number of
// 306 digits. The choice depends on what the four decimals give, so a value
// read back is written the same way again.
QString componentText(double value)
{
    const QString fixed = QString::number(value, 'f', 4);
    if (std::fabs(value) < 1e9)
        return fixed;
    const int integerDigits = fixed.indexOf(QLatin1Char('.')) - (fixed.startsWith(QLatin1Char('-')) ? 1 : 0);
    return integerDigits <= 10 ? fixed : QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A colour line without its line end; numbers first and the name last, so
// "%1" in a name stays as it is.
QString colourLine(const ColourEntry& entry)
{
    QString line = componentText(entry.colour.r);
    line += QLatin1String(", ");
    line += componentText(entry.colour.g);
    line += QLatin1String(", ");
    line += componentText(entry.colour.b);
    line += QLatin1String(", ");
    line += writtenName(entry.name);
    return line;
}

// Three components in their longest written form ("-2.2250738585072014e-308"
// or "-9999999999.9999"), their separators and a name of the longest length,
// each character written as at most three UTF-8 bytes.
static_assert(3 * (24 + 2) + 3 * qint64(colourTableMaxTextLength) <= colourTableMaxLineLength,
              "a name of the longest length must fit in a line");

// The system's reason a file could not be written, as a sentence.
QString systemReason(const QFileDevice& file)
{
    // A write the system cut short without an error (at a file size limit,
    // on a full disk) leaves Qt's default text, which says nothing.
    const QString reason = file.errorString();
    if (reason.isEmpty() || reason == QFile().errorString()) {
        return file.error() == QFileDevice::WriteError
                   ? translated("The system wrote only part of it and gave no reason (a full disk or a file "
                                "size limit, say).")
                   : translated("The system gave no reason.");
    }
    return translated("The system says: %1.").arg(reason);
}

// Why a colour line (trimmed, its inline comment cut off, blanks collapsed)
// that parseColourLine refused is not one.
QString colourLineProblem(const QString& line)
{
    const QString format = translated("a colour line is \"red, green, blue, name\"");
    const char* const components[] = {QT_TRANSLATE_NOOP("ColourTableFile", "red"),
                                      QT_TRANSLATE_NOOP("ColourTableFile", "green"),
                                      QT_TRANSLATE_NOOP("ColourTableFile", "blue")};
    int start = 0;
    for (const char* component : components) {
        const QString which = translated(component);
        const int comma = line.indexOf(QLatin1Char(','), start);
        const QString text = (comma < 0 ? line.mid(start) : line.mid(start, comma - start)).trimmed();
        if (text.isEmpty())
            return translated("the %1 value is missing (%2)").arg(which, format);
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok && !qIsFinite(value))
            return translated("the %1 value \"%2\" is not a finite number").arg(which, shortenedForMessage(text));
        if (!ok) {
            // "1e999" is written as a number but lies beyond what one holds.
            if (numberBeyondRange(text))
                return translated("the %1 value \"%2\" is out of range").arg(which, shortenedForMessage(text));
            return translated("the %1 value \"%2\" is not a number").arg(which, shortenedForMessage(text));
        }
        if (comma < 0) {
            return component == components[2]
                       ? translated("there is no name after the blue value (%1)").arg(format)
                       : translated("the line ends after the %1 value (%2)").arg(which, format);
        }
        start = comma + 1;
    }
    return translated("the name is longer than %1 characters").arg(colourTableMaxTextLength);
}

} // namespace

// What makes a line that is not text binary: a NUL, a control character
// other than the blanks text holds (tab, vertical tab, form feed), or bytes
// that are not UTF-8. Empty for a line of text.
QString binaryDataIn(const char* bytes, int length)
{
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0)
            return translated("a NUL byte");
        if ((c < 0x20 && c != '\t' && c != '\v' && c != '\f') || c == 0x7f)
            return translated("the control character 0x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    if (QString::fromUtf8(bytes, length).contains(QChar::ReplacementCharacter)
        && !QByteArray::fromRawData(bytes, length).contains("\xEF\xBF\xBD"))
        return translated("bytes that are not UTF-8 text");
    return QString();
}

int readColourTable(QIODevice& device, CColourTable& table, qint64* lineNumber, qint64 maximumEntries,
                    QString* problem)
{
    qint64 ownLineNumber = 0;
    qint64& line = lineNumber ? *lineNumber : ownLineNumber;
    line = 0;
    QString ownProblem;
    QString& why = problem ? *problem : ownProblem;
    why.clear();

    QString header = table.header();
    TextLineReader reader(device);
    const char* bytes = nullptr;
    int length = 0;
    bool bad = false;
    bool tooMany = false;
    qint64 entries = table.count();
    for (;;) {
        line += reader.skipEmptyLines();
        const TextLineReader::Result next = reader.next(&bytes, &length);
        if (next == TextLineReader::End)
            break;
        ++line;
        if (next == TextLineReader::TooLong) {
            bad = true;
            why = translated("the line is longer than %1 bytes, the most a line may hold")
                      .arg(QLocale().toString(colourTableMaxLineLength));
            break;
        }
        if (next != TextLineReader::Line) {
            bad = true;
            why = translated("the file could not be read (%1)").arg(device.errorString());
            break;
        }
        if (line == 1 && length >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
            bytes += 3;
            length -= 3;
        }
        // The whole line, what follows a NUL too, without its byte-order
        // mark: what tells binary data.
        const int fullLength = length;
        if (const void* nul = std::memchr(bytes, 0, size_t(length)))
            length = int(static_cast<const char*>(nul) - bytes);

        RgbColour colour;
        QString name;
        const PlainLine plain = readPlainLine(bytes, bytes + length, &colour, &name);
        if (plain == PlainLine::Blank)
            continue;
        if (plain == PlainLine::Colour) {
            if (++entries > maximumEntries) {
                tooMany = true;
                break;
            }
            table.addEntry(name, colour);
            continue;
        }

        QString text = QString::fromUtf8(bytes, length).trimmed();
        if (text.startsWith(QLatin1Char('#'))) {
            const int separator = header.isEmpty() ? 0 : 1;
            if (text.size() > colourTableMaxTextLength) {
                bad = true;
                why = translated("the comment line is longer than %1 characters").arg(colourTableMaxTextLength);
                break;
            }
            if (header.size() + separator + text.size() > colourTableMaxHeaderLength) {
                bad = true;
                why = translated("the comment lines together are longer than %1 characters")
                          .arg(colourTableMaxHeaderLength);
                break;
            }
            if (separator)
                header.append(QLatin1Char('\n'));
            header.append(text);
            continue;
        }
        const int comment = text.indexOf(QLatin1Char('#'));
        if (comment >= 0)
            text = text.left(comment).trimmed();
        text = collapseBlanks(text);
        if (text.isEmpty())
            continue;

        if (!parseColourLine(text, &colour, &name)) {
            bad = true;
            // A binary file's lines are seldom colour lines: that they are
            // not text is the reason to give.
            const QString binary = binaryDataIn(bytes, fullLength);
            why = binary.isEmpty() ? colourLineProblem(text)
                                   : translated("the line holds binary data (%1), not text").arg(binary);
            break;
        }
        if (++entries > maximumEntries) {
            tooMany = true;
            break;
        }
        table.addEntry(name, colour);
    }

    if (bad || tooMany) {
        table.clear();
        return tooMany ? 3 : 2;
    }
    table.setHeader(header);
    return 0;
}

QString colourTableWriteProblem(const CColourTable& table)
{
    if (!table.header().isEmpty()) {
        const QString header = writtenHeader(table.header());
        if (header.size() > colourTableMaxHeaderLength) {
            return translated("The comment lines of the table are longer than a table file can hold "
                              "(%1 characters at most).")
                .arg(colourTableMaxHeaderLength);
        }
        for (const QStringView line : QStringView(header).split(QLatin1Char('\n'))) {
            if (line.size() > colourTableMaxTextLength) {
                return translated("A comment line is longer than a table file can hold (%1 characters at most): "
                                  "\"%2\".")
                    .arg(QString::number(colourTableMaxTextLength), shortenedForMessage(line.toString()));
            }
        }
    }
    for (int i = 0; i < table.count(); ++i) {
        const ColourEntry entry = table.entry(i);
        if (!qIsFinite(entry.colour.r) || !qIsFinite(entry.colour.g) || !qIsFinite(entry.colour.b)) {
            return translated("The colour \"%1\" (entry %2) has a component that is not a number.")
                .arg(shortenedForMessage(entry.name), QString::number(i + 1));
        }
        if (entry.name.size() > colourTableMaxTextLength) {
            return translated("The name of entry %1 is longer than a table file can hold (%2 characters at most): "
                              "\"%3\".")
                .arg(QString::number(i + 1), QString::number(colourTableMaxTextLength), shortenedForMessage(entry.name));
        }
    }
    return QString();
}

bool writeColourTable(QIODevice& device, const CColourTable& table, QString* problem)
{
    const QString refusal = colourTableWriteProblem(table);
    if (problem)
        *problem = refusal;
    if (!refusal.isEmpty())
        return false;

    // Written in chunks: one write per line costs more than the formatting.
    constexpr int chunkSize = 64 * 1024;
    QByteArray chunk;
    chunk.reserve(chunkSize + 4096);
    auto writeChunk = [&device, &chunk]() {
        const bool ok = device.write(chunk) == chunk.size();
        chunk.resize(0);
        return ok;
    };

    if (!table.header().isEmpty()) {
        chunk += writtenHeader(table.header()).toUtf8();
        chunk += '\n';
    }
    for (int i = 0; i < table.count(); ++i) {
        chunk += colourLine(table.entry(i)).toUtf8();
        chunk += '\n';
        if (chunk.size() >= chunkSize && !writeChunk())
            return false;
    }
    return chunk.isEmpty() || writeChunk();
}

bool saveColourTableFile(const QString& fileName, const CColourTable& table, QString* problem)
{
    QString ownProblem;
    QString& why = problem ? *problem : ownProblem;
    why.clear();
    if (!mayWriteFileAt(fileName)) {
        why = unwritablePlaceProblem(fileName);
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        why = systemReason(file);
        return false;
    }
    // Flushed here and checked: QSaveFile::commit() flushes its buffer too,
    // but does not notice when that last write fails (a full disk, a size
    // limit) and would put a cut-off file in place of the old one.
    if (!writeColourTable(file, table, &why) || !file.flush() || file.error() != QFileDevice::NoError) {
        if (why.isEmpty())
            why = systemReason(file);
        file.cancelWriting();
        file.commit(); // discards the new file; the old one stays
        return false;
    }
    if (!file.commit()) {
        why = systemReason(file);
        return false;
    }
    return true;
}

QString unwritablePlaceProblem(const QString& fileName)
{
    if (mayWriteFileAt(fileName))
        return QString();
    if (fileName.isEmpty())
        return translated("No file is named.");
    if (fileName.contains(QChar(0)))
        return translated("The name holds a NUL character, which no file name may hold.");
    if (QFileInfo(fileName).isDir())
        return translated("It is a folder.");
    return translated("It is not a regular file (a pipe, a device or a broken link, say).");
}

QString typedColourName(const QString& typed)
{
    // The writer's changes first (commas, line breaks), then the reader's: a
    // trimmed line whose runs of spaces and tabs are one space each.
    return collapseBlanks(writtenName(typed).trimmed());
}

bool colourNameFitsFile(const QString& name)
{
    return !name.contains(QLatin1Char('#'));
}

QFileInfoList libraryTableFiles(const QString& libraryDirectory)
{
    QFileInfoList tables;
    if (libraryDirectory.isEmpty())
        return tables;
    const QFileInfoList files =
        QDir(libraryDirectory).entryInfoList({QStringLiteral("*.clrtable")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        if (isRegularFile(file.filePath()))
            tables.append(file);
    }
    return tables;
}

LibraryFolderState libraryFolderState(const QString& libraryDirectory)
{
    if (libraryDirectory.isEmpty())
        return LibraryFolderState::NotSet;
    const QFileInfo folder(libraryDirectory);
    if (!folder.exists())
        return LibraryFolderState::Missing;
    if (!folder.isDir())
        return LibraryFolderState::NotAFolder;
    if (!folder.isReadable() || !folder.isExecutable())
        return LibraryFolderState::Unreadable;
    return LibraryFolderState::Usable;
}

QString libraryFolderProblem(const QString& libraryDirectory)
{
    const QString folder = QDir::toNativeSeparators(libraryDirectory);
    switch (libraryFolderState(libraryDirectory)) {
    case LibraryFolderState::Usable:
        break;
    case LibraryFolderState::NotSet:
        return translated("No library folder is set, so there are no library tables.");
    case LibraryFolderState::Missing:
        return translated("The library folder %1 does not exist, so there are no library tables.").arg(folder);
    case LibraryFolderState::NotAFolder:
        return translated("The library folder %1 is a file, not a folder, so no library table can be read from it.")
            .arg(folder);
    case LibraryFolderState::Unreadable:
        return translated("The library folder %1 cannot be read (no permission to list it), so no library table "
                          "can be read from it.")
            .arg(folder);
    }
    return QString();
}

QString libraryTablePath(const QString& name, const QString& libraryDirectory)
{
    // Without a library folder the path would be "/<name>.clrtable", at the
    // root of the file system.
    if (libraryDirectory.isEmpty())
        return QString();
    // Slashes would lead out of the library folder ("../x") or into one below
    // it; the system would end the path at a NUL, dropping ".clrtable".
    QString fileName = name;
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    fileName.replace(QLatin1Char('\\'), QLatin1Char('_'));
    fileName.replace(QChar(0), QLatin1Char('_'));
    QString path = libraryDirectory;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + fileName + QStringLiteral(".clrtable");
}
