#include "palettes/GimpPaletteFormat.h"

#include "colour/ColourFormat.h"
#include "palettes/PaletteText.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GimpPaletteFormat", text);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "R G B name": three whole numbers 0..255, blanks or tabs between them, and
// the rest of the line, trimmed, as the name.
bool parseColourLine(const QByteArray& line, PaletteEntry* entry, QString* reason)
{
    int position = 0;
    int values[3];
    for (int& value : values) {
        while (position < line.size() && isBlank(line.at(position)))
            ++position;
        const int start = position;
        while (position < line.size() && line.at(position) >= '0' && line.at(position) <= '9')
            ++position;
        const int digits = position - start;
        const bool ended = position == line.size() || isBlank(line.at(position));
        if (digits == 0 || !ended) {
            *reason = tr("not a colour line (three numbers 0 to 255, then a name)");
            return false;
        }
        if (digits > 3 || (value = line.mid(start, digits).toInt()) > 255) {
            *reason = tr("the value %1 is not within 0 to 255").arg(QString::fromLatin1(line.mid(start, digits)));
            return false;
        }
    }
    const QString name = QString::fromUtf8(line.mid(position)).trimmed();
    if (name.size() > paletteMaxNameLength) {
        *reason = tr("the name is longer than %1 characters").arg(paletteMaxNameLength);
        return false;
    }
    *entry = PaletteEntry{name, RgbColour{values[0] / 255.0, values[1] / 255.0, values[2] / 255.0}};
    return true;
}

} // namespace

QString GimpPaletteFormat::displayName() const
{
    return tr("GIMP palette");
}

bool GimpPaletteFormat::readBytes(const QByteArray& bytes, Palette& palette, PaletteProblem* problem) const
{
    palette = Palette();
    PaletteLines lines(bytes);
    QByteArray line;
    auto fail = [&](const QString& reason, qint64 entry) {
        palette = Palette();
        *problem = PaletteProblem{reason, lines.lineNumber(), -1, entry};
        return false;
    };
    if (!lines.next(&line, gimpPaletteMaxLineLength))
        return fail(tr("the file is empty"), 0);
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    if (line.trimmed() != "GIMP Palette")
        return fail(tr("the first line is not \"GIMP Palette\""), 0);

    bool tooLong = false;
    while (lines.next(&line, gimpPaletteMaxLineLength, &tooLong)) {
        const qint64 entry = palette.entries.size() + 1;
        if (tooLong)
            return fail(tr("the line is longer than %1 bytes").arg(gimpPaletteMaxLineLength), entry);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith('#')) {
            const QString note = QString::fromUtf8(trimmed.mid(1)).trimmed();
            if (!note.isEmpty() && palette.notes.size() < paletteMaxEntries)
                palette.notes.append(note.left(paletteMaxNameLength));
            continue;
        }
        if (trimmed.startsWith("Name:")) {
            palette.name = QString::fromUtf8(trimmed.mid(5)).trimmed().left(paletteMaxNameLength);
            continue;
        }
        if (trimmed.startsWith("Columns:")) {
            // As GIMP: a number it cannot use is no columns.
            bool ok = false;
            const int columns = trimmed.mid(8).trimmed().toInt(&ok);
            palette.columns = ok && columns >= 0 && columns <= 256 ? columns : 0;
            continue;
        }
        if (palette.entries.size() >= paletteMaxEntries)
            return fail(tr("the palette holds more than %1 colours").arg(paletteMaxEntries), entry);
        PaletteEntry parsed;
        QString reason;
        if (!parseColourLine(line, &parsed, &reason))
            return fail(reason, entry);
        palette.entries.append(parsed);
    }
    return true;
}

bool GimpPaletteFormat::toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const
{
    if (!paletteFitsLimits(palette, problem))
        return false;
    QByteArray out;
    out += "GIMP Palette\nName: ";
    out += oneLine(palette.name).toUtf8();
    out += "\nColumns: " + QByteArray::number(qBound(0, palette.columns, 256)) + "\n#\n";
    for (const PaletteEntry& entry : palette.entries) {
        out += QStringLiteral("%1 %2 %3\t")
                   .arg(eightBitValue(entry.colour.r), 3)
                   .arg(eightBitValue(entry.colour.g), 3)
                   .arg(eightBitValue(entry.colour.b), 3)
                   .toLatin1();
        out += oneLine(entry.name).toUtf8();
        out += '\n';
    }
    *bytes = out;
    return true;
}
