#ifndef TINTWISE_PALETTES_BIGENDIANREADER_H
#define TINTWISE_PALETTES_BIGENDIANREADER_H

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>

// Reads the big-endian numbers and UTF-16 strings of Adobe's binary files
// from bytes in memory, never past their end: every read says whether the
// bytes were there, and offset() is where the next read begins, for the
// message about a damaged file.
class BigEndianReader
{
public:
    explicit BigEndianReader(const QByteArray& bytes) : m_bytes(bytes) {}

    qint64 offset() const { return m_offset; }
    qint64 remaining() const { return m_bytes.size() - m_offset; }
    bool atEnd() const { return remaining() == 0; }

    bool u16(quint16* value)
    {
        if (remaining() < 2)
            return false;
        *value = qFromBigEndian<quint16>(m_bytes.constData() + m_offset);
        m_offset += 2;
        return true;
    }

    bool u32(quint32* value)
    {
        if (remaining() < 4)
            return false;
        *value = qFromBigEndian<quint32>(m_bytes.constData() + m_offset);
        m_offset += 4;
        return true;
    }

    bool f32(float* value)
    {
        quint32 bits = 0;
        if (!u32(&bits))
            return false;
        std::memcpy(value, &bits, sizeof bits);
        return true;
    }

    bool skip(qint64 count)
    {
        if (count < 0 || remaining() < count)
            return false;
        m_offset += count;
        return true;
    }

    QByteArray take(int count)
    {
        const QByteArray part = m_bytes.mid(int(m_offset), count);
        m_offset += part.size();
        return part;
    }

    // count UTF-16 units; a NUL ends the text early (the files end names
    // with one).
    bool utf16(quint32 count, QString* text)
    {
        if (remaining() < qint64(count) * 2)
            return false;
        QString result;
        result.reserve(int(count));
        for (quint32 i = 0; i < count; ++i) {
            quint16 unit = 0;
            u16(&unit);
            result.append(QChar(unit));
        }
        const int nul = result.indexOf(QChar(0));
        if (nul >= 0)
            result.truncate(nul);
        *text = result;
        return true;
    }

private:
    const QByteArray& m_bytes;
    qint64 m_offset = 0;
};

// The writing side: appends big-endian numbers to a byte array.
inline void appendU16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

inline void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

inline void appendF32(QByteArray& out, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendU32(out, bits);
}

inline void appendUtf16(QByteArray& out, const QString& text)
{
    for (const QChar c : text)
        appendU16(out, c.unicode());
}

#endif
