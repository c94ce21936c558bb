#ifndef TINTWISE_SAMPLING_HEIFBOXES_H
#define TINTWISE_SAMPLING_HEIFBOXES_H

#include "sampling/Av1SequenceHeader.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtGlobal>

// The boxes of a HEIF file (ISO/IEC 14496-12, ISO/IEC 23008-12) that are
// read before libheif decodes it: libheif 1.15 allocates a grid's or an
// overlay's canvas at the size the item's own data declares, not at the
// size its ispe gives the image handle, so a small file could make it
// allocate gigabytes. Every count and size read from the file is bounded by
// the bytes that hold it. No widgets.

// The boxes inside a run of boxes (ISO/IEC 14496-12 4.2), as type and
// contents; a box whose size runs past the end ends the run, and at most
// heifMaxBoxesInRun are taken.
constexpr int heifMaxBoxesInRun = 4096;
QList<QPair<QByteArray, QByteArray>> heifBoxesIn(const QByteArray& run);

// The contents of the first box of that type; empty when there is none.
QByteArray heifBoxContents(const QList<QPair<QByteArray, QByteArray>>& boxes, const char* type);

// An image item put together from others: a grid of tiles ('grid') or an
// overlay of images on a canvas ('iovl'), with the size its data declares
// and the size its ispe property gives (0 without one).
struct HeifDerivedItem
{
    quint32 id = 0;
    bool primary = false;
    qint64 width = 0;
    qint64 height = 0;
    qint64 ispeWidth = 0;
    qint64 ispeHeight = 0;
};

struct HeifDerivedItems
{
    // False when a grid or overlay item's data cannot be found or read
    // (its iloc entry missing, lying or pointing past the file, its data
    // cut short, a version that is not 0): libheif could read a size from
    // it that was not checked.
    bool readable = true;
    QList<HeifDerivedItem> items;
};

// The grid and overlay items of the file's meta box: infe item types,
// their data through iloc (in the file or in idat), their ispe through
// ipma and ipco, and which is the primary item (pitm). A file without a
// meta box, or without such items, has none.
HeifDerivedItems heifDerivedItems(const QByteArray& file);

// An AV1-coded image item ('av01'), with the size its ispe property gives
// (0 without one) and the sequence headers of what its decoder is given:
// av1C's configuration OBUs, then the item's data.
struct HeifAv1Item
{
    quint32 id = 0;
    bool primary = false;
    qint64 ispeWidth = 0;
    qint64 ispeHeight = 0;
    QList<Av1SequenceHeader> headers;
};

struct HeifAv1Items
{
    // False when an av01 item's data cannot be found (iloc lying or
    // without its entry) or holds a sequence header that cannot be read.
    bool readable = true;
    QList<HeifAv1Item> items;
};

// Every av01 item of the file's meta box: the primary image, the tiles of
// a grid, an alpha or depth image, a thumbnail.
HeifAv1Items heifAv1Items(const QByteArray& file);

#endif
