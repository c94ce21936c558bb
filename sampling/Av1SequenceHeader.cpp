#include "sampling/Av1SequenceHeader.h"

namespace {

// Bits read most significant first; a read past the end gives 0 and marks
// the reader failed, so one check after the fields does for all of them.
class BitReader
{
public:
    explicit BitReader(const QByteArray& bytes) : m_bytes(bytes) {}

    quint32 read(int bits)
    {
        quint32 value = 0;
        for (int i = 0; i < bits; ++i) {
            if (m_at >= qint64(m_bytes.size()) * 8) {
                m_failed = true;
                return 0;
            }
            const int bit = (static_cast<uchar>(m_bytes.at(int(m_at >> 3))) >> (7 - (m_at & 7))) & 1;
            value = (value << 1) | quint32(bit);
            ++m_at;
        }
        return value;
    }
    // An unsigned variable-length code: as many bits after the leading
    // zeros and their closing one as there were zeros.
    void skipUvlc()
    {
        int zeros = 0;
        while (!m_failed && read(1) == 0)
            ++zeros;
        if (zeros < 32)
            read(zeros);
    }
    bool failed() const { return m_failed; }

private:
    const QByteArray& m_bytes;
    qint64 m_at = 0;
    bool m_failed = false;
};

constexpr int SequenceHeaderObu = 1;

} // namespace

bool readAv1SequenceHeader(const QByteArray& payload, Av1SequenceHeader* header)
{
    BitReader bits(payload);
    const quint32 profile = bits.read(3);
    const bool stillPicture = bits.read(1);
    const bool reduced = bits.read(1);
    if (profile > 2 || (reduced && !stillPicture))
        return false;
    if (reduced) {
        bits.read(5); // level
    } else {
        bool decoderModelInfo = false;
        int bufferDelayLength = 0;
        if (bits.read(1)) { // timing info
            bits.read(32); // units in a display tick
            bits.read(32); // time scale
            if (bits.read(1)) // equal picture interval
                bits.skipUvlc();
            decoderModelInfo = bits.read(1);
            if (decoderModelInfo) {
                bufferDelayLength = int(bits.read(5)) + 1;
                bits.read(32); // units in a decoding tick
                bits.read(5); // buffer removal time length
                bits.read(5); // frame presentation time length
            }
        }
        const bool initialDisplayDelay = bits.read(1);
        const int operatingPoints = int(bits.read(5)) + 1;
        for (int i = 0; i < operatingPoints && !bits.failed(); ++i) {
            bits.read(12); // operating point idc
            if (bits.read(5) > 7) // level
                bits.read(1); // tier
            if (decoderModelInfo && bits.read(1)) {
                bits.read(bufferDelayLength); // decoder buffer delay
                bits.read(bufferDelayLength); // encoder buffer delay
                bits.read(1); // low delay mode
            }
            if (initialDisplayDelay && bits.read(1))
                bits.read(4);
        }
    }
    const int widthBits = int(bits.read(4)) + 1;
    const int heightBits = int(bits.read(4)) + 1;
    const qint64 maxWidth = qint64(bits.read(widthBits)) + 1;
    const qint64 maxHeight = qint64(bits.read(heightBits)) + 1;
    if (bits.failed())
        return false;
    header->maxFrameWidth = maxWidth;
    header->maxFrameHeight = maxHeight;
    header->frameWidthBits = widthBits;
    header->frameHeightBits = heightBits;
    header->reducedStillPictureHeader = reduced;
    return true;
}

Av1SequenceHeaders av1SequenceHeadersIn(const QByteArray& obus)
{
    Av1SequenceHeaders found;
    qint64 at = 0;
    const qint64 end = obus.size();
    for (int count = 0; at < end && count < av1MaxObusInRun; ++count) {
        const uchar head = static_cast<uchar>(obus.at(int(at)));
        if (head & 0x80)
            break;
        const int type = (head >> 3) & 15;
        const bool extension = head & 4;
        const bool hasSize = head & 2;
        qint64 payloadAt = at + 1 + (extension ? 1 : 0);
        qint64 size = 0;
        if (hasSize) {
            // leb128: seven bits a byte, least significant first, at most eight bytes.
            quint64 value = 0;
            int i = 0;
            bool closed = false;
            for (; i < 8 && payloadAt + i < end; ++i) {
                const uchar byte = static_cast<uchar>(obus.at(int(payloadAt + i)));
                value |= quint64(byte & 0x7f) << (i * 7);
                if (!(byte & 0x80)) {
                    closed = true;
                    break;
                }
            }
            if (!closed)
                break;
            payloadAt += i + 1;
            if (payloadAt > end || value > quint64(end - payloadAt))
                break;
            size = qint64(value);
        } else {
            if (payloadAt > end)
                break;
            size = end - payloadAt;
        }
        if (type == SequenceHeaderObu) {
            Av1SequenceHeader header;
            if (!readAv1SequenceHeader(obus.mid(int(payloadAt), int(size)), &header)) {
                found.readable = false;
                return found;
            }
            found.headers.append(header);
        }
        at = payloadAt + size;
    }
    return found;
}
