#ifndef TINTWISE_SAMPLING_AV1SEQUENCEHEADER_H
#define TINTWISE_SAMPLING_AV1SEQUENCEHEADER_H

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The frame sizes an AV1 sequence header allows, read before a decoder sees
// the stream: dav1d allocates a frame at the size the stream declares, not
// at the size the container gives, so a small file could make it allocate
// gigabytes. Nothing is read past the bytes given. No widgets.
struct Av1SequenceHeader
{
    // The size of every frame that does not override it.
    qint64 maxFrameWidth = 0;
    qint64 maxFrameHeight = 0;
    // The bits a frame that overrides its size writes it in: such a frame
    // may be as large as 2 to these powers.
    int frameWidthBits = 0;
    int frameHeightBits = 0;
    // A still picture whose frames cannot override their size.
    bool reducedStillPictureHeader = false;
};

// The sizes in a sequence header OBU's payload; false when the payload is
// cut short before them or holds a profile or a flag no decoder accepts.
bool readAv1SequenceHeader(const QByteArray& payload, Av1SequenceHeader* header);

struct Av1SequenceHeaders
{
    // False when a sequence header in the stream cannot be read here: a
    // decoder could read sizes from it that were not checked.
    bool readable = true;
    QList<Av1SequenceHeader> headers;
};

// The sequence headers among a run of OBUs (the low-overhead format: an
// OBU without a size field runs to the end). The walk ends at an OBU that
// runs past the end or sets the forbidden bit: a decoder stops there too.
// At most av1MaxObusInRun are looked at.
constexpr int av1MaxObusInRun = 65536;
Av1SequenceHeaders av1SequenceHeadersIn(const QByteArray& obus);

#endif
