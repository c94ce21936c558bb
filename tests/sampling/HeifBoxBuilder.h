#ifndef TINTWISE_TESTS_HEIFBOXBUILDER_H
#define TINTWISE_TESTS_HEIFBOXBUILDER_H

// HEIF boxes written by hand (ISO/IEC 14496-12, ISO/IEC 23008-12), for files
// that heif-enc does not write: grids and overlays, and boxes that lie.

#include <QByteArray>
#include <QList>
#include <QPair>

namespace heifbuild {

inline QByteArray be(quint64 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xff);
    return bytes;
}

inline QByteArray box(const char* type, const QByteArray& contents)
{
    return be(quint64(8 + contents.size()), 4) + QByteArray(type, 4) + contents;
}

inline QByteArray fullBox(const char* type, int version, quint32 flags, const QByteArray& contents)
{
    return box(type, be(quint64(version), 1) + be(flags, 3) + contents);
}

inline QByteArray ftyp()
{
    return box("ftyp", QByteArray("heic") + be(0, 4) + "mif1heic");
}

inline QByteArray hdlr()
{
    return fullBox("hdlr", 0, 0, be(0, 4) + "pict" + be(0, 12) + QByteArray(1, '\0'));
}

inline QByteArray pitm(quint32 id)
{
    return fullBox("pitm", 0, 0, be(id, 2));
}

// An item info entry of version 2, with an empty name.
inline QByteArray infe(quint32 id, const char* type)
{
    return fullBox("infe", 2, 0, be(id, 2) + be(0, 2) + QByteArray(type, 4) + QByteArray(1, '\0'));
}

inline QByteArray iinf(const QList<QByteArray>& entries)
{
    QByteArray contents = be(quint64(entries.size()), 2);
    for (const QByteArray& entry : entries)
        contents += entry;
    return fullBox("iinf", 0, 0, contents);
}

struct Extent
{
    quint64 offset = 0;
    quint64 length = 0;
};

struct Location
{
    quint32 id = 0;
    int method = 0; // 0: in the file, 1: in idat
    QList<Extent> extents;
};

// iloc of version 1 with 4-byte offsets and lengths, no base offset.
inline QByteArray iloc(const QList<Location>& items)
{
    QByteArray contents = be(0x44, 1) + be(0, 1) + be(quint64(items.size()), 2);
    for (const Location& item : items) {
        contents += be(item.id, 2) + be(quint64(item.method), 2) + be(0, 2) + be(quint64(item.extents.size()), 2);
        for (const Extent& extent : item.extents)
            contents += be(extent.offset, 4) + be(extent.length, 4);
    }
    return fullBox("iloc", 1, 0, contents);
}

// ImageGrid: 16-bit sizes, or 32-bit ones (flags bit 0) when wide.
inline QByteArray gridData(int rows, int columns, quint32 width, quint32 height, bool wide = false)
{
    const int size = wide ? 4 : 2;
    return be(0, 1) + be(wide ? 1 : 0, 1) + be(quint64(rows - 1), 1) + be(quint64(columns - 1), 1)
           + be(width, size) + be(height, size);
}

// ImageOverlay of one image at (0, 0), 16-bit sizes.
inline QByteArray overlayData(quint32 width, quint32 height)
{
    return be(0, 2) + be(0xffff, 2) + be(0xffff, 2) + be(0xffff, 2) + be(0xffff, 2) + be(width, 2) + be(height, 2)
           + be(0, 2) + be(0, 2);
}

inline QByteArray ispe(quint32 width, quint32 height)
{
    return fullBox("ispe", 0, 0, be(width, 4) + be(height, 4));
}

// ipma of version 0 with 8-bit associations: each item's property indices
// (from 1; 0x80 added marks one essential).
inline QByteArray ipma(const QList<QPair<quint32, QList<int>>>& items)
{
    QByteArray contents = be(quint64(items.size()), 4);
    for (const auto& item : items) {
        contents += be(item.first, 2) + be(quint64(item.second.size()), 1);
        for (const int index : item.second)
            contents += be(quint64(index), 1);
    }
    return fullBox("ipma", 0, 0, contents);
}

// iref with one 'dimg' reference from an item to others.
inline QByteArray dimg(quint32 from, const QList<quint32>& to)
{
    QByteArray contents = be(from, 2) + be(quint64(to.size()), 2);
    for (const quint32 id : to)
        contents += be(id, 2);
    return fullBox("iref", 0, 0, box("dimg", contents));
}

} // namespace heifbuild

#endif
