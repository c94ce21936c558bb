#include "sampling/HeifBoxes.h"

#include "sampling/Av1SequenceHeader.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <initializer_list>

namespace {

// Big-endian fields read in turn from a box's contents; a field past the end
// reads as 0 and marks the reader failed, so one check after the fields
// does for all of them.
class FieldReader
{
public:
    explicit FieldReader(const QByteArray& bytes) : m_bytes(bytes) {}

    // An unsigned field of 0, 1, 2, 4 or 8 bytes (iloc's sizes may be 0).
    quint64 read(int size)
    {
        if (size < 0 || size > 8 || m_at + size > m_bytes.size()) {
            m_failed = true;
            m_at = m_bytes.size();
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<uchar>(m_bytes.at(int(m_at + i)));
        m_at += size;
        return value;
    }
    QByteArray readType()
    {
        if (m_at + 4 > m_bytes.size()) {
            m_failed = true;
            return QByteArray();
        }
        m_at += 4;
        return m_bytes.mid(int(m_at - 4), 4);
    }
    qint64 remaining() const { return m_bytes.size() - m_at; }
    bool failed() const { return m_failed; }

private:
    const QByteArray& m_bytes;
    qint64 m_at = 0;
    bool m_failed = false;
};

// The contents of a full box after its version and flags.
struct FullBox
{
    int version = -1;
    quint32 flags = 0;
    QByteArray body;
};

FullBox fullBox(const QByteArray& contents)
{
    FullBox box;
    if (contents.size() < 4)
        return box;
    box.version = static_cast<uchar>(contents.at(0));
    box.flags = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(contents.constData())) & 0xffffff;
    box.body = contents.mid(4);
    return box;
}

// The first bytes of a derived item's data a size is read from: ImageGrid
// and ImageOverlay declare theirs within 20 bytes.
constexpr int DataNeeded = 20;

// The item types of iinf's entries (infe of version 2 or 3; older entries
// name no type and are no images).
QHash<quint32, QByteArray> itemTypes(const QByteArray& iinf)
{
    QHash<quint32, QByteArray> types;
    const FullBox box = fullBox(iinf);
    if (box.version < 0)
        return types;
    FieldReader reader(box.body);
    reader.read(box.version == 0 ? 2 : 4); // entry count: the boxes themselves are counted
    if (reader.failed())
        return types;
    for (const auto& entry : heifBoxesIn(box.body.mid(box.version == 0 ? 2 : 4))) {
        if (entry.first != "infe")
            continue;
        const FullBox infe = fullBox(entry.second);
        if (infe.version != 2 && infe.version != 3)
            continue;
        FieldReader fields(infe.body);
        const quint32 id = quint32(fields.read(infe.version == 2 ? 2 : 4));
        fields.read(2); // protection index
        const QByteArray type = fields.readType();
        if (!fields.failed())
            types.insert(id, type);
    }
    return types;
}

// Where an item's data lies: in the file or in idat, as extents.
struct ItemLocation
{
    int method = -1;
    QList<QPair<quint64, quint64>> extents; // offset, length (0: to the end)
};

// The iloc entries of the items wanted (ISO/IEC 14496-12 8.11.3). False when
// the box lies: sizes other than 0, 4 and 8, or entries past its end.
bool itemLocations(const QByteArray& iloc, const QHash<quint32, QByteArray>& wanted,
                   QHash<quint32, ItemLocation>* locations)
{
    const FullBox box = fullBox(iloc);
    if (box.version < 0 || box.version > 2)
        return false;
    FieldReader reader(box.body);
    const int sizes = int(reader.read(1));
    const int offsetSize = sizes >> 4;
    const int lengthSize = sizes & 15;
    const int moreSizes = int(reader.read(1));
    const int baseOffsetSize = moreSizes >> 4;
    const int indexSize = box.version == 0 ? 0 : (moreSizes & 15);
    const quint64 count = reader.read(box.version < 2 ? 2 : 4);
    const auto validSize = [](int size) { return size == 0 || size == 4 || size == 8; };
    if (reader.failed() || !validSize(offsetSize) || !validSize(lengthSize) || !validSize(baseOffsetSize)
        || !validSize(indexSize))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        const quint32 id = quint32(reader.read(box.version < 2 ? 2 : 4));
        const int method = box.version == 0 ? 0 : int(reader.read(2) & 15);
        reader.read(2); // data reference index
        const quint64 base = reader.read(baseOffsetSize);
        const quint64 extentCount = reader.read(2);
        // Each extent takes at least one byte: a count beyond what is left is
        // a lie, not a loop of 65535 empty reads.
        if (reader.failed() || qint64(extentCount) > reader.remaining())
            return false;
        ItemLocation location;
        location.method = method;
        for (quint64 e = 0; e < extentCount; ++e) {
            reader.read(indexSize);
            const quint64 offset = reader.read(offsetSize);
            const quint64 length = reader.read(lengthSize);
            if (offset > ~quint64(0) - base)
                return false;
            location.extents.append({base + offset, length});
        }
        if (reader.failed())
            return false;
        if (wanted.contains(id))
            locations->insert(id, location);
    }
    return true;
}

// The first `wanted` bytes (or fewer, when the item holds fewer) of an
// item's data, from the extents in order; empty when an extent lies outside
// its source or the data is not in the file or idat.
QByteArray itemDataStart(const ItemLocation& location, const QByteArray& file, const QByteArray& idat,
                         int wanted = DataNeeded)
{
    if (location.method != 0 && location.method != 1)
        return QByteArray();
    const QByteArray& source = location.method == 0 ? file : idat;
    QByteArray data;
    for (const auto& extent : location.extents) {
        const quint64 offset = extent.first;
        const quint64 size = quint64(source.size());
        if (offset > size)
            return QByteArray();
        const quint64 length = extent.second == 0 ? size - offset : extent.second;
        if (length > size - offset)
            return QByteArray();
        data += source.mid(int(offset), int(qMin<quint64>(length, quint64(wanted - data.size()))));
        if (data.size() >= wanted)
            break;
    }
    return data;
}

// The output size an ImageGrid or ImageOverlay declares (ISO/IEC 23008-12
// 6.6.2.3 and 6.6.2.2): version 0, flags whose bit 0 makes the sizes 32
// bits; a grid's rows and columns less one before them, an overlay's four
// 16-bit fill values. False when the data is cut short or of another version.
bool declaredSize(const QByteArray& type, const QByteArray& data, qint64* width, qint64* height)
{
    FieldReader reader(data);
    if (reader.read(1) != 0)
        return false;
    const int fieldSize = (reader.read(1) & 1) ? 4 : 2;
    reader.read(type == "grid" ? 2 : 8);
    *width = qint64(reader.read(fieldSize));
    *height = qint64(reader.read(fieldSize));
    return !reader.failed();
}

// The properties each item is associated with, in the order of ipma's
// associations, through ipco's properties (numbered from 1).
QHash<quint32, QList<QPair<QByteArray, QByteArray>>> itemProperties(const QByteArray& iprp)
{
    QHash<quint32, QList<QPair<QByteArray, QByteArray>>> byItem;
    const auto boxes = heifBoxesIn(iprp);
    const auto properties = heifBoxesIn(heifBoxContents(boxes, "ipco"));
    const FullBox ipma = fullBox(heifBoxContents(boxes, "ipma"));
    if (ipma.version < 0)
        return byItem;
    FieldReader reader(ipma.body);
    const quint64 count = reader.read(4);
    // An entry takes at least three bytes.
    if (reader.failed() || qint64(count) > reader.remaining() / 3)
        return byItem;
    for (quint64 i = 0; i < count && !reader.failed(); ++i) {
        const quint32 id = quint32(reader.read(ipma.version < 1 ? 2 : 4));
        const int associations = int(reader.read(1));
        for (int a = 0; a < associations; ++a) {
            const quint64 association = reader.read((ipma.flags & 1) ? 2 : 1);
            const int index = int(association & ((ipma.flags & 1) ? 0x7fff : 0x7f));
            if (reader.failed() || index < 1 || index > properties.size())
                continue;
            byItem[id].append(properties.at(index - 1));
        }
    }
    return byItem;
}

// The first readable ispe among an item's properties; false without one.
bool spatialExtent(const QList<QPair<QByteArray, QByteArray>>& properties, qint64* width, qint64* height)
{
    for (const auto& property : properties) {
        if (property.first != "ispe")
            continue;
        const FullBox ispe = fullBox(property.second);
        FieldReader extent(ispe.body);
        const qint64 w = qint64(extent.read(4));
        const qint64 h = qint64(extent.read(4));
        if (extent.failed())
            continue;
        *width = w;
        *height = h;
        return true;
    }
    return false;
}

// The ispe sizes of the items wanted.
void itemSpatialExtents(const QByteArray& iprp, QList<HeifDerivedItem>* items)
{
    const auto byItem = itemProperties(iprp);
    for (HeifDerivedItem& item : *items)
        spatialExtent(byItem.value(item.id), &item.ispeWidth, &item.ispeHeight);
}

// The primary item's id (pitm); 0 without one.
quint32 primaryItem(const QList<QPair<QByteArray, QByteArray>>& metaBoxes)
{
    const FullBox pitm = fullBox(heifBoxContents(metaBoxes, "pitm"));
    FieldReader primaryField(pitm.body);
    return pitm.version < 0 ? 0 : quint32(primaryField.read(pitm.version == 0 ? 2 : 4));
}

} // namespace

QList<QPair<QByteArray, QByteArray>> heifBoxesIn(const QByteArray& run)
{
    QList<QPair<QByteArray, QByteArray>> boxes;
    qint64 at = 0;
    while (at + 8 <= run.size() && boxes.size() < heifMaxBoxesInRun) {
        qint64 size = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(run.constData() + at));
        qint64 header = 8;
        if (size == 1) {
            if (at + 16 > run.size())
                break;
            const quint64 large = qFromBigEndian<quint64>(reinterpret_cast<const uchar*>(run.constData() + at + 8));
            if (large > quint64(run.size()))
                break;
            size = qint64(large);
            header = 16;
        } else if (size == 0) {
            size = run.size() - at;
        }
        if (size < header || at + size > run.size())
            break;
        boxes.append({run.mid(int(at + 4), 4), run.mid(int(at + header), int(size - header))});
        at += size;
    }
    return boxes;
}

QByteArray heifBoxContents(const QList<QPair<QByteArray, QByteArray>>& boxes, const char* type)
{
    for (const auto& box : boxes) {
        if (box.first == type)
            return box.second;
    }
    return QByteArray();
}

namespace {

// The items of the meta box whose types are among types, with what their
// readers need beside them.
struct MetaItems
{
    QList<QPair<QByteArray, QByteArray>> boxes; // the meta box's own
    QHash<quint32, QByteArray> wanted;           // id, type
    QHash<quint32, ItemLocation> locations;
    quint32 primary = 0;
    QByteArray idat;
    // False when the items' locations cannot be read.
    bool readable = true;
};

MetaItems metaItemsOfTypes(const QByteArray& file, std::initializer_list<const char*> types)
{
    MetaItems items;
    const FullBox meta = fullBox(heifBoxContents(heifBoxesIn(file), "meta"));
    if (meta.version < 0)
        return items;
    items.boxes = heifBoxesIn(meta.body);
    const QHash<quint32, QByteArray> all = itemTypes(heifBoxContents(items.boxes, "iinf"));
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (std::any_of(types.begin(), types.end(), [&it](const char* type) { return it.value() == type; }))
            items.wanted.insert(it.key(), it.value());
    }
    if (items.wanted.isEmpty())
        return items;
    if (!itemLocations(heifBoxContents(items.boxes, "iloc"), items.wanted, &items.locations)) {
        items.readable = false;
        return items;
    }
    items.primary = primaryItem(items.boxes);
    items.idat = heifBoxContents(items.boxes, "idat");
    return items;
}

} // namespace

HeifDerivedItems heifDerivedItems(const QByteArray& file)
{
    HeifDerivedItems derived;
    const MetaItems meta = metaItemsOfTypes(file, {"grid", "iovl"});
    derived.readable = meta.readable;
    if (!meta.readable || meta.wanted.isEmpty())
        return derived;
    for (auto it = meta.wanted.cbegin(); it != meta.wanted.cend(); ++it) {
        HeifDerivedItem item;
        item.id = it.key();
        item.primary = it.key() == meta.primary;
        const auto location = meta.locations.constFind(it.key());
        if (location == meta.locations.cend()
            || !declaredSize(it.value(), itemDataStart(*location, file, meta.idat), &item.width, &item.height)) {
            derived.readable = false;
            return derived;
        }
        derived.items.append(item);
    }
    itemSpatialExtents(heifBoxContents(meta.boxes, "iprp"), &derived.items);
    return derived;
}

HeifAv1Items heifAv1Items(const QByteArray& file)
{
    HeifAv1Items found;
    const MetaItems meta = metaItemsOfTypes(file, {"av01"});
    found.readable = meta.readable;
    if (!meta.readable || meta.wanted.isEmpty())
        return found;
    const auto byItem = itemProperties(heifBoxContents(meta.boxes, "iprp"));
    for (auto it = meta.wanted.cbegin(); it != meta.wanted.cend(); ++it) {
        HeifAv1Item item;
        item.id = it.key();
        item.primary = it.key() == meta.primary;
        const auto properties = byItem.value(it.key());
        spatialExtent(properties, &item.ispeWidth, &item.ispeHeight);
        // The decoder is given av1C's configuration OBUs, then the item's
        // data: a sequence header in either sets the frames' size.
        // av1C holds four bytes of fields before them.
        QByteArray obus = heifBoxContents(properties, "av1C").mid(4);
        const auto location = meta.locations.constFind(it.key());
        if (location == meta.locations.cend()) {
            found.readable = false;
            return found;
        }
        obus += itemDataStart(*location, file, meta.idat, file.size());
        const Av1SequenceHeaders headers = av1SequenceHeadersIn(obus);
        if (!headers.readable) {
            found.readable = false;
            return found;
        }
        item.headers = headers.headers;
        found.items.append(item);
    }
    return found;
}
