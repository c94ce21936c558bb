#include "palettes/PhotoshopSwatchesFormat.h"

#include "colour/ColourConversions.h"
#include "colour/CssColourSpaces.h"
#include "palettes/BigEndianReader.h"
#include "palettes/PaletteText.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PhotoshopSwatchesFormat", text);
}

constexpr int colourSize = 10;

struct Section
{
    QVector<PaletteEntry> entries;
    qint64 cmyk = 0;
};

bool colourFromWords(quint16 space, const quint16 w[4], RgbColour* colour, qint64* cmyk, QString* reason)
{
    switch (space) {
    case 0:
        *colour = RgbColour{w[0] / 65535.0, w[1] / 65535.0, w[2] / 65535.0};
        return true;
    case 1:
        *colour = hsbToRgb(w[0] / 65535.0 * 360.0, w[1] / 65535.0, w[2] / 65535.0);
        return true;
    case 2:
        *colour = naiveCmykToRgb(1.0 - w[0] / 65535.0, 1.0 - w[1] / 65535.0, 1.0 - w[2] / 65535.0,
                                 1.0 - w[3] / 65535.0);
        ++*cmyk;
        return true;
    case 7: {
        const XyzColour xyz =
            labD50ToXyzD65(LabColour{qMin(w[0], quint16(10000)) / 100.0, qint16(w[1]) / 100.0, qint16(w[2]) / 100.0});
        *colour = xyzToRgb(xyz.X, xyz.Y, xyz.Z);
        return true;
    }
    case 8: {
        const double grey = 1.0 - qMin(w[0], quint16(10000)) / 10000.0;
        *colour = RgbColour{grey, grey, grey};
        return true;
    }
    default:
        *reason = tr("colour space %1 is not RGB, HSB, CMYK, Lab or grey (a colour book cannot be read)").arg(space);
        return false;
    }
}

// One section from its count on; version 2 sections carry names.
bool readSection(BigEndianReader& reader, int version, Section* section, PaletteProblem* problem)
{
    const qint64 countAt = reader.offset();
    quint16 count = 0;
    if (!reader.u16(&count)) {
        *problem = PaletteProblem{tr("the file ends before the number of colours"), 0, countAt, 0};
        return false;
    }
    const qint64 least = qint64(count) * (version == 1 ? colourSize : colourSize + 4);
    if (least > reader.remaining()) {
        *problem = PaletteProblem{tr("the file counts %1 colours, more than it holds").arg(count), 0, countAt, 0};
        return false;
    }
    section->entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qint64 at = reader.offset();
        quint16 space = 0;
        quint16 w[4] = {0, 0, 0, 0};
        reader.u16(&space);
        for (quint16& word : w)
            reader.u16(&word);
        QString reason;
        RgbColour colour;
        if (!colourFromWords(space, w, &colour, &section->cmyk, &reason)) {
            *problem = PaletteProblem{reason, 0, at, i + 1};
            return false;
        }
        QString name;
        if (version == 2) {
            const qint64 nameAt = reader.offset();
            quint32 units = 0;
            if (!reader.u32(&units)) {
                *problem = PaletteProblem{tr("the file ends before the name's length"), 0, nameAt, i + 1};
                return false;
            }
            if (units > quint32(paletteMaxNameLength + 1)) {
                *problem = PaletteProblem{tr("the name is longer than %1 characters").arg(paletteMaxNameLength), 0,
                                          nameAt, i + 1};
                return false;
            }
            if (!reader.utf16(units, &name)) {
                *problem = PaletteProblem{tr("the file ends inside the name"), 0, nameAt + 4, i + 1};
                return false;
            }
        }
        section->entries.append(PaletteEntry{name, colour});
    }
    return true;
}

void appendColour(QByteArray& out, const RgbColour& colour)
{
    appendU16(out, 0);
    appendU16(out, quint16(std::lround(clampedComponent(colour.r) * 65535.0)));
    appendU16(out, quint16(std::lround(clampedComponent(colour.g) * 65535.0)));
    appendU16(out, quint16(std::lround(clampedComponent(colour.b) * 65535.0)));
    appendU16(out, 0);
}

} // namespace

QString PhotoshopSwatchesFormat::displayName() const
{
    return tr("Photoshop colour swatches");
}

bool PhotoshopSwatchesFormat::readBytes(const QByteArray& bytes, Palette& palette, PaletteProblem* problem) const
{
    palette = Palette();
    BigEndianReader reader(bytes);
    quint16 version = 0;
    if (!reader.u16(&version) || (version != 1 && version != 2)) {
        *problem = PaletteProblem{tr("the file does not begin with version 1 or 2"), 0, 0, 0};
        return false;
    }
    Section section;
    if (!readSection(reader, version, &section, problem))
        return false;
    if (version == 1 && !reader.atEnd()) {
        // Photoshop 7 and later follow with the named version 2 section.
        const qint64 at = reader.offset();
        quint16 next = 0;
        if (!reader.u16(&next) || next != 2) {
            *problem = PaletteProblem{tr("what follows the colours is not a version 2 section"), 0, at, 0};
            return false;
        }
        Section named;
        if (!readSection(reader, 2, &named, problem))
            return false;
        section = named;
    }
    if (!reader.atEnd()) {
        *problem = PaletteProblem{tr("%1 bytes follow the last colour").arg(reader.remaining()), 0, reader.offset(), 0};
        return false;
    }
    palette.entries = section.entries;
    palette.cmykConverted = section.cmyk;
    return true;
}

bool PhotoshopSwatchesFormat::toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const
{
    if (!paletteFitsLimits(palette, problem))
        return false;
    if (palette.entries.size() > 65535) {
        *problem = tr("A Photoshop swatch file holds at most 65535 colours.");
        return false;
    }
    const quint16 count = quint16(palette.entries.size());
    QByteArray out;
    appendU16(out, 1);
    appendU16(out, count);
    for (const PaletteEntry& entry : palette.entries)
        appendColour(out, entry.colour);
    appendU16(out, 2);
    appendU16(out, count);
    for (const PaletteEntry& entry : palette.entries) {
        appendColour(out, entry.colour);
        appendU32(out, quint32(entry.name.size() + 1));
        appendUtf16(out, entry.name);
        appendU16(out, 0);
    }
    *bytes = out;
    return true;
}
