#include "palettes/PaletteFile.h"

#include "colour/ColourConversions.h"
#include "palettes/PaletteFormat.h"
#include "palettes/PaletteText.h"
#include "tables/CColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PaletteFile", text);
}

const PaletteFormat* formatByContent(const QByteArray& start)
{
    if (start.startsWith("GIMP Palette") || start.startsWith("\xEF\xBB\xBFGIMP Palette"))
        return paletteFormatByKey(QStringLiteral("gpl"));
    if (start.startsWith("ASEF"))
        return paletteFormatByKey(QStringLiteral("ase"));
    if (start.size() >= 2 && start.at(0) == 0 && (start.at(1) == 1 || start.at(1) == 2))
        return paletteFormatByKey(QStringLiteral("aco"));
    return nullptr;
}

} // namespace

const PaletteFormat* paletteFormatOfFile(const QString& fileName)
{
    const PaletteFormat* bySuffix = paletteFormatForFile(fileName);
    if (bySuffix && bySuffix->canRead())
        return bySuffix;
    if (!isRegularFile(fileName))
        return nullptr;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return formatByContent(file.read(16));
}

bool readPaletteFile(const QString& fileName, Palette* palette, PaletteProblem* problem)
{
    *palette = Palette();
    if (!isRegularFile(fileName)) {
        *problem = PaletteProblem{QFileInfo::exists(fileName) ? tr("it is not a regular file") : tr("there is no such file"),
                                  0, -1, 0};
        return false;
    }
    if (QFileInfo(fileName).size() > paletteMaxFileSize) {
        *problem = PaletteProblem{tr("the file is larger than %1 MiB").arg(paletteMaxFileSize >> 20), 0, -1, 0};
        return false;
    }
    const PaletteFormat* format = paletteFormatOfFile(fileName);
    if (!format) {
        *problem = PaletteProblem{tr("it is no palette file that can be read (%1)").arg(paletteFormatKeys(true)), 0,
                                  -1, 0};
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = PaletteProblem{tr("it cannot be opened: %1").arg(file.errorString()), 0, -1, 0};
        return false;
    }
    return format->read(file, *palette, problem);
}

bool writePaletteFile(const QString& fileName, const PaletteFormat& format, const Palette& palette,
                      QString* problem)
{
    if (!mayWriteFileAt(fileName)) {
        *problem = tr("A file cannot be written at %1.").arg(fileName);
        return false;
    }
    QByteArray bytes;
    if (!format.toBytes(palette, &bytes, problem))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *problem = tr("%1 could not be written: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

Palette paletteFromTable(const CColourTable& table, const QString& name)
{
    Palette palette;
    palette.name = name;
    const QStringList lines = table.header().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        QString note = line.trimmed();
        if (note.startsWith(QLatin1Char('#')))
            note.remove(0, 1);
        note = note.trimmed();
        if (!note.isEmpty())
            palette.notes.append(note);
    }
    palette.entries.reserve(table.count());
    for (int i = 0; i < table.count(); ++i)
        palette.entries.append(PaletteEntry{table.name(i), table.colour(i)});
    return palette;
}

QString tableColourName(const QString& paletteName)
{
    // The table reader makes every run of blanks one blank.
    QString name = oneLine(paletteName);
    while (name.contains(QLatin1String("  ")))
        name.replace(QLatin1String("  "), QLatin1String(" "));
    name.replace(QLatin1Char(','), QLatin1Char(';'));
    name.replace(QLatin1Char('#'), QChar(0xFF03));
    return name;
}

qint64 fillTableFromPalette(const Palette& palette, CColourTable& table, const QString& source)
{
    table.clear();
    QStringList header;
    if (!source.isEmpty())
        header.append(QStringLiteral("#Imported from %1").arg(oneLine(source)));
    for (const QString& note : palette.notes)
        header.append(QStringLiteral("#") + oneLine(note));
    table.setHeader(header.join(QLatin1Char('\n')));
    qint64 changed = 0;
    for (const PaletteEntry& entry : palette.entries) {
        const QString name = tableColourName(entry.name);
        if (name != entry.name)
            ++changed;
        const RgbColour colour{roundToFourDecimals(entry.colour.r), roundToFourDecimals(entry.colour.g),
                               roundToFourDecimals(entry.colour.b)};
        table.addEntry(name, colour);
    }
    return changed;
}

QString suggestedTableName(const Palette& palette, const QString& fileName)
{
    const QString own = oneLine(palette.name);
    return own.isEmpty() ? QFileInfo(fileName).completeBaseName() : own;
}
