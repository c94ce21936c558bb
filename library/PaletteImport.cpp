#include "library/PaletteImport.h"

#include "library/TableImport.h"
#include "palettes/PaletteFile.h"
#include "palettes/PaletteFormat.h"
#include "tables/CLibColourTable.h"
#include "tables/ColourTableFile.h"
#include "widgets/PlainMessages.h"
#include "widgets/TableFileMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PaletteImport", text);
}

} // namespace

QString askPaletteFileToImport(QWidget* parent, const QString& startFolder)
{
    return QFileDialog::getOpenFileName(parent, tr("Select the palette file to import"), startFolder,
                                        paletteFileFilters(true) + tr(";;All files (*)"));
}

bool importPaletteFile(QWidget* parent, const QString& fileName, const QString& libraryFolder, const HelpRoute& help)
{
    Palette palette;
    PaletteProblem problem;
    if (!readPaletteFile(fileName, &palette, &problem)) {
        showPlainError(parent, tr("The palette file:\n%1\ncannot be imported: %2.")
                                   .arg(QDir::toNativeSeparators(fileName), problem.text()));
        return false;
    }
    if (palette.entries.isEmpty()) {
        showPlainError(parent, tr("Error while processing:\n%1\nNo records found").arg(fileName));
        return false;
    }
    CLibColourTable table;
    const qint64 renamed = fillTableFromPalette(palette, table, QFileInfo(fileName).fileName());
    const QString suggested = suggestedTableName(palette, fileName);
    const QString name = askImportedTableName(parent, tr("Palette:"), suggested, suggested, libraryFolder, help);
    if (name.isEmpty())
        return false;
    if (!saveTableWithMessages(table, parent, libraryTablePath(name, libraryFolder), OverwriteQuestion::DontAsk))
        return false;
    QStringList notes;
    if (palette.cmykConverted > 0)
        notes << tr("%1 CMYK colours were converted to sRGB by a naive formula (no printing profile is known), so "
                    "they are only near what the ink looks like.")
                     .arg(palette.cmykConverted);
    if (renamed > 0)
        notes << tr("%1 names were changed to fit a table file: \"#\" became \"\uFF03\", \",\" became \";\", runs of "
                    "blanks one blank.")
                     .arg(renamed);
    if (!notes.isEmpty())
        showPlainInformation(parent, notes.join(QStringLiteral("\n\n")));
    return true;
}

bool exportTableAsPalette(QWidget* parent, const CColourTable& table, const QString& name,
                          const QString& startFolder)
{
    QString chosenFilter;
    const QString start = QDir(startFolder).filePath(name + QStringLiteral(".gpl"));
    QString fileName = QFileDialog::getSaveFileName(parent, tr("Export \"%1\" as a palette file").arg(name), start,
                                                    paletteFileFilters(false), &chosenFilter);
    if (fileName.isEmpty())
        return false;
    const PaletteFormat* format = paletteFormatForFile(fileName);
    if (!format) {
        format = paletteFormatForFilter(chosenFilter);
        if (!format)
            format = paletteFormats().first();
        fileName += QLatin1Char('.') + format->key();
    }
    QString problem;
    if (!writePaletteFile(fileName, *format, paletteFromTable(table, name), &problem)) {
        showPlainError(parent, tr("The palette file:\n%1\ncould not be written: %2")
                                   .arg(QDir::toNativeSeparators(fileName), problem));
        return false;
    }
    return true;
}
