#include "palettes/WebPaletteFormats.h"

#include "colour/ColourConversions.h"
#include "colour/ColourFormat.h"
#include "colour/ColourText.h"
#include "palettes/PaletteText.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("WebPaletteFormats", text);
}

QString fourDecimals(double v)
{
    return QString::number(roundToFourDecimals(v), 'f', 4);
}

} // namespace

bool WriteOnlyPaletteFormat::readBytes(const QByteArray&, Palette& palette, PaletteProblem* problem) const
{
    palette = Palette();
    *problem = PaletteProblem{tr("%1 files are written, not read").arg(displayName()), 0, -1, 0};
    return false;
}

QString cssPropertyName(const QString& name, QSet<QString>* taken)
{
    QString result;
    bool dash = false;
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            if (dash && !result.isEmpty())
                result.append(QLatin1Char('-'));
            result.append(c);
            dash = false;
        } else {
            dash = true;
        }
    }
    if (result.isEmpty())
        result = QStringLiteral("colour");
    QString unique = result;
    for (int n = 2; taken->contains(unique); ++n)
        unique = result + QLatin1Char('-') + QString::number(n);
    taken->insert(unique);
    return unique;
}

QString CssPaletteFormat::displayName() const
{
    return tr("CSS custom properties");
}

bool CssPaletteFormat::toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const
{
    if (!paletteFitsLimits(palette, problem))
        return false;
    QString out;
    if (!palette.name.isEmpty())
        out += QStringLiteral("/* %1 */\n").arg(oneLine(palette.name).replace(QLatin1String("*/"), QLatin1String("* /")));
    out += QStringLiteral(":root {\n");
    QSet<QString> taken;
    for (const PaletteEntry& entry : palette.entries)
        out += QStringLiteral("  --%1: %2;\n").arg(cssPropertyName(entry.name, &taken), eightBitHex(entry.colour));
    out += QStringLiteral("}\n");
    *bytes = out.toUtf8();
    return true;
}

QString JsonPaletteFormat::displayName() const
{
    return tr("JSON");
}

bool JsonPaletteFormat::toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const
{
    if (!paletteFitsLimits(palette, problem))
        return false;
    QJsonArray colours;
    for (const PaletteEntry& entry : palette.entries) {
        const LabColour lab = rgbToLab(entry.colour);
        colours.append(QJsonObject{
            {QStringLiteral("name"), entry.name},
            {QStringLiteral("hex"), eightBitHex(entry.colour)},
            {QStringLiteral("rgb"), QJsonArray{eightBitValue(entry.colour.r), eightBitValue(entry.colour.g),
                                               eightBitValue(entry.colour.b)}},
            {QStringLiteral("lab"), QJsonArray{roundToFourDecimals(lab.L), roundToFourDecimals(lab.a),
                                               roundToFourDecimals(lab.b)}},
        });
    }
    const QJsonObject root{{QStringLiteral("name"), palette.name}, {QStringLiteral("colours"), colours}};
    *bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return true;
}

QString CsvPaletteFormat::displayName() const
{
    return tr("CSV");
}

bool CsvPaletteFormat::toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const
{
    if (!paletteFitsLimits(palette, problem))
        return false;
    QString out = QStringLiteral("name,r,g,b,hex,L,a,b\n");
    for (const PaletteEntry& entry : palette.entries) {
        const LabColour lab = rgbToLab(entry.colour);
        const QStringList fields{csvField(entry.name),
                                 QString::number(eightBitValue(entry.colour.r)),
                                 QString::number(eightBitValue(entry.colour.g)),
                                 QString::number(eightBitValue(entry.colour.b)),
                                 eightBitHex(entry.colour),
                                 fourDecimals(lab.L),
                                 fourDecimals(lab.a),
                                 fourDecimals(lab.b)};
        out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    *bytes = out.toUtf8();
    return true;
}
