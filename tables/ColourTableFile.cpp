#include "tables/ColourTableFile.h"

#include "tables/CColourTable.h"

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QStringList>
#include <QtMath>

#include <cstring>

namespace {

// Splits what a device delivers into lines, reading it in blocks: fast on
// unbuffered devices (QBuffer), and never holding more than one overlong line
// and one block, whatever the device holds.
class LineReader
{
public:
    enum Result { Line, End, TooLong, ReadError };

    explicit LineReader(QIODevice& device) : m_device(device) {}

    // The next line without its '\n', valid until the next call.
    Result next(const char** data, int* length)
    {
        for (;;) {
            const int available = m_pending.size() - m_position;
            const char* begin = m_pending.constData() + m_position;
            if (const void* end = std::memchr(begin, '\n', size_t(available))) {
                *data = begin;
                *length = int(static_cast<const char*>(end) - begin);
                m_position += *length + 1;
                return *length > colourTableMaxLineLength ? TooLong : Line;
            }
            if (available > colourTableMaxLineLength)
                return TooLong;
            if (m_atEnd) {
                if (available == 0)
                    return End;
                *data = begin; // a last line without a line end
                *length = available;
                m_position += available;
                return Line;
            }
            m_pending.remove(0, m_position);
            m_position = 0;
            const int old = m_pending.size();
            m_pending.resize(old + blockSize);
            const qint64 got = m_device.read(m_pending.data() + old, blockSize);
            m_pending.resize(old + int(qMax<qint64>(got, 0)));
            if (got < 0)
                return ReadError;
            m_atEnd = got == 0;
        }
    }

private:
    static constexpr int blockSize = 64 * 1024;
    QIODevice& m_device;
    QByteArray m_pending;
    int m_position = 0;
    bool m_atEnd = false;
};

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
        component = line.midRef(start, comma - start).toDouble(&ok);
        if (!ok || !qIsFinite(component))
            return false;
        start = comma + 1;
    }
    *colour = RgbColour{components[0], components[1], components[2]};
    *name = line.mid(start).trimmed();
    return true;
}

// Every non-blank header line must be a comment line, or the file could not
// be read back; a line set without its '#' gets one.
QString writtenHeader(const QString& header)
{
    QStringList lines = header.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#')))
            line.prepend(QLatin1Char('#'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Commas separate the fields and a line break would end the line.
QString writtenName(QString name)
{
    for (QChar& c : name) {
        if (c == QLatin1Char(','))
            c = QLatin1Char(';');
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return name;
}

QString fourDecimals(double value)
{
    return QString::number(value, 'f', 4);
}

} // namespace

int readColourTable(QIODevice& device, CColourTable& table, int* lineNumber)
{
    int ownLineNumber = 0;
    int& line = lineNumber ? *lineNumber : ownLineNumber;
    line = 0;

    QString header = table.header();
    LineReader reader(device);
    const char* bytes = nullptr;
    int length = 0;
    bool bad = false;
    for (;;) {
        const LineReader::Result next = reader.next(&bytes, &length);
        if (next == LineReader::End)
            break;
        ++line;
        if (next != LineReader::Line) {
            bad = true; // too long, or the device failed
            break;
        }
        if (line == 1 && length >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
            bytes += 3;
            length -= 3;
        }
        if (const void* nul = std::memchr(bytes, 0, size_t(length)))
            length = int(static_cast<const char*>(nul) - bytes);

        QString text = QString::fromUtf8(bytes, length).trimmed();
        if (text.startsWith(QLatin1Char('#'))) {
            if (!header.isEmpty())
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

        RgbColour colour;
        QString name;
        if (!parseColourLine(text, &colour, &name)) {
            bad = true;
            break;
        }
        table.addEntry(new ColourEntry(name, colour));
    }

    if (bad) {
        table.clear();
        return 2;
    }
    table.setHeader(header);
    return 0;
}

bool writeColourTable(QIODevice& device, const CColourTable& table)
{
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
    for (const ColourEntry* entry : table.entries()) {
        // Numbers first and the name last, so "%1" in a name stays as it is.
        QString line = fourDecimals(entry->colour.r);
        line += QLatin1String(", ");
        line += fourDecimals(entry->colour.g);
        line += QLatin1String(", ");
        line += fourDecimals(entry->colour.b);
        line += QLatin1String(", ");
        line += writtenName(entry->name);
        line += QLatin1Char('\n');
        chunk += line.toUtf8();
        if (chunk.size() >= chunkSize && !writeChunk())
            return false;
    }
    return chunk.isEmpty() || writeChunk();
}

bool saveColourTableFile(const QString& fileName, const CColourTable& table)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // Flushed here and checked: QSaveFile::commit() flushes its buffer too,
    // but does not notice when that last write fails (a full disk, a size
    // limit) and would put a cut-off file in place of the old one.
    if (!writeColourTable(file, table) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit(); // discards the new file; the old one stays
        return false;
    }
    return file.commit();
}

bool colourNameFitsFile(const QString& name)
{
    return !name.contains(QLatin1Char('#'));
}

QString libraryTablePath(const QString& name, const QString& libraryDirectory)
{
    // Slashes would lead out of the library folder ("../x") or into one below it.
    QString fileName = name;
    fileName.replace(QLatin1Char('/'), QLatin1Char('_'));
    fileName.replace(QLatin1Char('\\'), QLatin1Char('_'));
    QString path = libraryDirectory;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + fileName + QStringLiteral(".clrtable");
}
