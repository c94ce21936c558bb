#include "palettes/AdobeSwatchExchangeFormat.h"

#include "colour/ColourConversions.h"
#include "colour/CssColourSpaces.h"
#include "palettes/BigEndianReader.h"
#include "palettes/PaletteText.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("AdobeSwatchExchangeFormat", text);
}

constexpr quint16 SwatchBlock = 0x0001;
constexpr quint16 GroupStartBlock = 0xC001;
constexpr quint16 GroupEndBlock = 0xC002;
constexpr quint16 ProcessKind = 2;
// A block's type and length.
constexpr int blockHeaderSize = 6;

struct ReadState
{
    Palette* palette;
    PaletteProblem* problem;
    QStringList groups;
    qint64 blockOffset = 0;
};

bool fail(ReadState& state, const QString& reason, qint64 offset, qint64 entry)
{
    *state.problem = PaletteProblem{reason, 0, offset, entry};
    return false;
}

bool readName(BigEndianReader& block, ReadState& state, qint64 entry, QString* name)
{
    const qint64 at = state.blockOffset + blockHeaderSize + block.offset();
    quint16 units = 0;
    if (!block.u16(&units))
        return fail(state, tr("the block ends before its name"), at, entry);
    if (units > paletteMaxNameLength + 1)
        return fail(state, tr("the name is longer than %1 characters").arg(paletteMaxNameLength), at, entry);
    if (!block.utf16(units, name))
        return fail(state, tr("the block ends inside its name"), at, entry);
    return true;
}

bool readSwatch(BigEndianReader& block, ReadState& state)
{
    const qint64 entry = state.palette->entries.size() + 1;
    if (entry > paletteMaxEntries)
        return fail(state, tr("the palette holds more than %1 colours").arg(paletteMaxEntries), state.blockOffset,
                    entry);
    QString name;
    if (!readName(block, state, entry, &name))
        return false;
    const qint64 modelAt = state.blockOffset + blockHeaderSize + block.offset();
    const QByteArray model = block.take(4);
    const int count = model == "RGB " || model == "LAB " ? 3 : model == "CMYK" ? 4 : model == "Gray" ? 1 : 0;
    if (count == 0)
        return fail(state, tr("the colour model (bytes %1) is not RGB, LAB, CMYK or Gray")
                               .arg(QString::fromLatin1(model.toHex())),
                    modelAt, entry);
    float v[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const qint64 at = state.blockOffset + blockHeaderSize + block.offset();
        if (!block.f32(&v[i]))
            return fail(state, tr("the block ends inside the colour's values"), at, entry);
        if (!std::isfinite(v[i]))
            return fail(state, tr("a colour value is not a number"), at, entry);
    }
    // The kind (global, spot, process) follows; a colour is a colour here.
    RgbColour colour;
    if (model == "RGB ") {
        colour = RgbColour{v[0], v[1], v[2]};
    } else if (model == "LAB ") {
        const XyzColour xyz = labD50ToXyzD65(LabColour{v[0] * 100.0, v[1], v[2]});
        colour = xyzToRgb(xyz.X, xyz.Y, xyz.Z);
    } else if (model == "CMYK") {
        colour = naiveCmykToRgb(v[0], v[1], v[2], v[3]);
        ++state.palette->cmykConverted;
    } else {
        colour = RgbColour{v[0], v[0], v[0]};
    }
    if (!state.groups.isEmpty())
        name = state.groups.join(QStringLiteral(": ")) + QStringLiteral(": ") + name;
    state.palette->entries.append(PaletteEntry{name.left(paletteMaxNameLength), colour});
    return true;
}

} // namespace

QString AdobeSwatchExchangeFormat::displayName() const
{
    return tr("Adobe Swatch Exchange");
}

bool AdobeSwatchExchangeFormat::readBytes(const QByteArray& bytes, Palette& palette, PaletteProblem* problem) const
{
    palette = Palette();
    BigEndianReader reader(bytes);
    ReadState state{&palette, problem, {}, 0};
    auto failed = [&](const QString& reason, qint64 offset, qint64 entry) {
        palette = Palette();
        *problem = PaletteProblem{reason, 0, offset, entry};
        return false;
    };
    if (reader.take(4) != "ASEF")
        return failed(tr("the file does not begin with \"ASEF\""), 0, 0);
    quint16 major = 0;
    quint16 minor = 0;
    quint32 blocks = 0;
    if (!reader.u16(&major) || !reader.u16(&minor) || !reader.u32(&blocks))
        return failed(tr("the file ends inside its header"), reader.offset(), 0);
    if (major != 1)
        return failed(tr("version %1.%2 is not known (1.0 is)").arg(major).arg(minor), 4, 0);
    // Every block takes at least its type and length.
    if (blocks > reader.remaining() / blockHeaderSize)
        return failed(tr("the header counts %1 blocks, more than the file can hold").arg(blocks), 8, 0);

    for (quint32 i = 0; i < blocks; ++i) {
        state.blockOffset = reader.offset();
        const qint64 entry = palette.entries.size() + 1;
        quint16 type = 0;
        quint32 length = 0;
        if (!reader.u16(&type) || !reader.u32(&length))
            return failed(tr("the file ends inside block %1").arg(i + 1), state.blockOffset, entry);
        if (length > reader.remaining())
            return failed(tr("block %1 is longer than the rest of the file").arg(i + 1), state.blockOffset, entry);
        const QByteArray body = reader.take(int(length));
        BigEndianReader block(body);
        if (type == SwatchBlock) {
            if (!readSwatch(block, state)) {
                palette = Palette();
                return false;
            }
        } else if (type == GroupStartBlock) {
            QString group;
            if (!readName(block, state, entry, &group)) {
                palette = Palette();
                return false;
            }
            if (state.groups.size() >= 64)
                return failed(tr("groups are nested more than 64 deep"), state.blockOffset, entry);
            state.groups.append(group);
        } else if (type == GroupEndBlock) {
            if (!state.groups.isEmpty())
                state.groups.removeLast();
        }
        // Blocks of other types are passed over.
    }
    return true;
}

bool AdobeSwatchExchangeFormat::toBytes(const Palette& palette, QByteArray* bytes, QString* problem) const
{
    if (!paletteFitsLimits(palette, problem))
        return false;
    QByteArray out = "ASEF";
    appendU16(out, 1);
    appendU16(out, 0);
    appendU32(out, quint32(palette.entries.size()));
    for (const PaletteEntry& entry : palette.entries) {
        QByteArray block;
        appendU16(block, quint16(entry.name.size() + 1));
        appendUtf16(block, entry.name);
        appendU16(block, 0);
        block += "RGB ";
        appendF32(block, float(clampedComponent(entry.colour.r)));
        appendF32(block, float(clampedComponent(entry.colour.g)));
        appendF32(block, float(clampedComponent(entry.colour.b)));
        appendU16(block, ProcessKind);
        appendU16(out, SwatchBlock);
        appendU32(out, quint32(block.size()));
        out += block;
    }
    *bytes = out;
    return true;
}
