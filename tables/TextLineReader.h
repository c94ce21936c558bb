#ifndef TINTWISE_TABLES_TEXTLINEREADER_H
#define TINTWISE_TABLES_TEXTLINEREADER_H

#include "tables/ColourTableFile.h"

#include <QByteArray>
#include <QIODevice>

// Splits what a device delivers into lines ended by CR, LF or CR LF, reading
// it in blocks: fast on unbuffered devices (QBuffer), and never holding more
// than one overlong line and one block, whatever the device holds.
class TextLineReader
{
public:
    enum Result { Line, End, TooLong, ReadError };

    explicit TextLineReader(QIODevice& device, int maxLength = colourTableMaxLineLength)
        : m_device(device), m_maxLength(maxLength)
    {
    }

    // Passes over the empty lines ended by LF at the current position that
    // have been read in, and returns how many: a file of millions of empty
    // lines goes by a block at a time.
    qint64 skipEmptyLines()
    {
        settleCarriageReturn();
        if (m_afterCarriageReturn)
            return 0;
        const int start = m_position;
        const char* bytes = m_pending.constData();
        while (m_position < m_pending.size() && bytes[m_position] == '\n')
            ++m_position;
        return m_position - start;
    }

    // The next line without its line end, valid until the next call.
    Result next(const char** data, int* length)
    {
        for (;;) {
            settleCarriageReturn();
            const int available = m_pending.size() - m_position;
            const char* begin = m_pending.constData() + m_position;
            if (!m_afterCarriageReturn) {
                if (const char* end = lineEnd(begin, begin + available)) {
                    *data = begin;
                    *length = int(end - begin);
                    m_position += *length + 1;
                    m_afterCarriageReturn = *end == '\r';
                    return *length > m_maxLength ? TooLong : Line;
                }
                if (available > m_maxLength)
                    return TooLong;
            }
            if (m_atEnd) {
                if (available == 0)
                    return End;
                *data = begin; // a last line without a line end
                *length = available;
                m_position += available;
                return Line;
            }
            m_pending.remove(0, m_position);
            m_position = 0;
            const int old = m_pending.size();
            m_pending.resize(old + blockSize);
            const qint64 got = m_device.read(m_pending.data() + old, blockSize);
            m_pending.resize(old + int(qMax<qint64>(got, 0)));
            if (got < 0)
                return ReadError;
            m_atEnd = got == 0;
        }
    }

private:
    // The LF of a CR LF whose CR ended the last line may come with the next
    // block; it ends no line of its own.
    void settleCarriageReturn()
    {
        if (m_afterCarriageReturn && m_position < m_pending.size()) {
            if (m_pending.at(m_position) == '\n')
                ++m_position;
            m_afterCarriageReturn = false;
        }
    }

    static const char* lineEnd(const char* begin, const char* end)
    {
        for (const char* p = begin; p < end; ++p) {
            if (*p == '\n' || *p == '\r')
                return p;
        }
        return nullptr;
    }

    static constexpr int blockSize = 64 * 1024;
    QIODevice& m_device;
    int m_maxLength;
    QByteArray m_pending;
    int m_position = 0;
    bool m_atEnd = false;
    bool m_afterCarriageReturn = false;
};

#endif
