#include "palettes/PaletteFormat.h"

#include "palettes/AdobeSwatchExchangeFormat.h"
#include "palettes/GimpPaletteFormat.h"
#include "palettes/PhotoshopSwatchesFormat.h"
#include "palettes/WebPaletteFormats.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PaletteFormat", text);
}

} // namespace

QString PaletteProblem::text() const
{
    QStringList where;
    if (line > 0)
        where.append(tr("line %1").arg(line));
    if (byteOffset >= 0)
        where.append(tr("byte %1").arg(byteOffset));
    if (entry > 0)
        where.append(tr("colour %1").arg(entry));
    if (where.isEmpty())
        return reason;
    return where.join(QStringLiteral(", ")) + QStringLiteral(": ") + reason;
}

bool PaletteFormat::read(QIODevice& device, Palette& palette, PaletteProblem* problem) const
{
    palette = Palette();
    const QByteArray bytes = device.read(paletteMaxFileSize + 1);
    if (bytes.size() > paletteMaxFileSize) {
        *problem = PaletteProblem{tr("the file is larger than %1 MiB").arg(paletteMaxFileSize >> 20), 0, -1, 0};
        return false;
    }
    return readBytes(bytes, palette, problem);
}

bool PaletteFormat::write(QIODevice& device, const Palette& palette, QString* problem) const
{
    QByteArray bytes;
    if (!toBytes(palette, &bytes, problem))
        return false;
    if (device.write(bytes) != bytes.size()) {
        *problem = tr("The file could not be written: %1").arg(device.errorString());
        return false;
    }
    return true;
}

QString PaletteFormat::filter() const
{
    return QStringLiteral("%1 (*.%2)").arg(displayName(), key());
}

const QVector<const PaletteFormat*>& paletteFormats()
{
    static const GimpPaletteFormat gimp;
    static const AdobeSwatchExchangeFormat ase;
    static const PhotoshopSwatchesFormat aco;
    static const CssPaletteFormat css;
    static const JsonPaletteFormat json;
    static const CsvPaletteFormat csv;
    static const QVector<const PaletteFormat*> formats{&gimp, &ase, &aco, &css, &json, &csv};
    return formats;
}

QVector<const PaletteFormat*> readablePaletteFormats()
{
    QVector<const PaletteFormat*> readable;
    for (const PaletteFormat* format : paletteFormats()) {
        if (format->canRead())
            readable.append(format);
    }
    return readable;
}

const PaletteFormat* paletteFormatByKey(const QString& key)
{
    for (const PaletteFormat* format : paletteFormats()) {
        if (format->key().compare(key, Qt::CaseInsensitive) == 0)
            return format;
    }
    return nullptr;
}

const PaletteFormat* paletteFormatForFile(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? nullptr : paletteFormatByKey(suffix);
}

const PaletteFormat* paletteFormatForFilter(const QString& filter)
{
    for (const PaletteFormat* format : paletteFormats()) {
        if (format->filter() == filter)
            return format;
    }
    return nullptr;
}

QString paletteFormatKeys(bool readableOnly)
{
    QStringList keys;
    for (const PaletteFormat* format : readableOnly ? readablePaletteFormats() : paletteFormats())
        keys.append(format->key());
    return keys.join(QStringLiteral(", "));
}

QString paletteFileFilters(bool readableOnly)
{
    QStringList filters;
    const QVector<const PaletteFormat*> formats = readableOnly ? readablePaletteFormats() : paletteFormats();
    if (readableOnly) {
        QStringList patterns;
        for (const PaletteFormat* format : formats)
            patterns.append(QStringLiteral("*.") + format->key());
        filters.append(tr("All palette files (%1)").arg(patterns.join(QLatin1Char(' '))));
    }
    for (const PaletteFormat* format : formats)
        filters.append(format->filter());
    return filters.join(QStringLiteral(";;"));
}
