#include "app/CommandLinePalettes.h"

#include "library/LibraryTableName.h"
#include "palettes/PaletteFile.h"
#include "palettes/PaletteFormat.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "tables/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

CommandOutcome failure(const QString& message)
{
    return CommandOutcome{1, message};
}

} // namespace

CommandOutcome exportTable(const CColourTable& table, const QString& tableName, const PaletteFormat& format,
                           const QString& output, QTextStream& out)
{
    const Palette palette = paletteFromTable(table, tableName);
    QString problem;
    if (!output.isEmpty()) {
        if (!writePaletteFile(output, format, palette, &problem))
            return failure(problem);
        return CommandOutcome{};
    }
    QByteArray bytes;
    if (!format.toBytes(palette, &bytes, &problem))
        return failure(problem);
    out.flush();
    QTextStream* stream = &out;
    if (QIODevice* device = stream->device()) {
        if (device->write(bytes) != bytes.size())
            return failure(QStringLiteral("standard output cannot be written"));
    } else {
        out << QString::fromUtf8(bytes);
    }
    return CommandOutcome{};
}

CommandOutcome importPalette(const QString& fileName, const QString& name, const QString& libraryFolder,
                             QTextStream& out)
{
    Palette palette;
    PaletteProblem problem;
    if (!readPaletteFile(fileName, &palette, &problem))
        return failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), problem.text()));
    if (palette.entries.isEmpty())
        return failure(QStringLiteral("%1: the palette holds no colours").arg(QDir::toNativeSeparators(fileName)));
    const QString tableName = (name.isEmpty() ? suggestedTableName(palette, fileName) : name).trimmed();
    const QString refusal = tableNameRefusal(tableName);
    if (!refusal.isEmpty())
        return failure(QString(refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    if (tableNameTaken(tableName, libraryFolder))
        return failure(QStringLiteral("a table named %1 already exists; give another with --name").arg(tableName));

    CLibColourTable table;
    const qint64 renamed = fillTableFromPalette(palette, table, QFileInfo(fileName).fileName());
    const QString path = libraryTablePath(tableName, libraryFolder);
    QString why;
    if (!saveColourTableFile(path, table, &why))
        return failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                    why.isEmpty() ? QStringLiteral("the table cannot be written") : why));
    out << "imported " << table.count() << " colours from " << QDir::toNativeSeparators(fileName) << " as the table "
        << tableName << '\n';
    if (palette.cmykConverted > 0)
        out << palette.cmykConverted
            << " CMYK colours were converted to sRGB by the naive formula (no printing profile)\n";
    if (renamed > 0)
        out << renamed
            << QStringLiteral(" names were changed to fit a table file (\"#\" as \"\uFF03\", \",\" as \";\", blanks "
                              "folded)\n");
    return CommandOutcome{};
}
