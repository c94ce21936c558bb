#include "app/BatchLineReader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 blockSize = 64 * 1024;

} // namespace

BatchLineReader::BatchLineReader(QIODevice& input, qint64 maximumLength)
    : m_input(input), m_maximumLength(maximumLength)
{
}

bool BatchLineReader::fill()
{
    if (m_atEnd)
        return false;
    m_block.resize(int(blockSize));
    const qint64 read = m_input.read(m_block.data(), blockSize);
    m_block.resize(int(std::max<qint64>(read, 0)));
    m_position = 0;
    if (read <= 0)
        m_atEnd = true;
    return read > 0;
}

bool BatchLineReader::next(BatchLine& line)
{
    line = BatchLine();
    bool readAny = false;
    while (true) {
        if (m_position >= m_block.size() && !fill()) {
            if (!readAny)
                return false;
            break;
        }
        readAny = true;
        const char* start = m_block.constData() + m_position;
        const qint64 left = m_block.size() - m_position;
        const char* end = static_cast<const char*>(std::memchr(start, '\n', size_t(left)));
        const qint64 length = end ? end - start : left;
        const qint64 keep = std::min(length, m_maximumLength - qint64(line.bytes.size()));
        if (keep > 0)
            line.bytes.append(start, int(keep));
        line.length += length;
        m_position += int(length) + (end ? 1 : 0);
        if (end)
            break;
    }
    line.tooLong = line.length > m_maximumLength;
    line.holdsNul = line.bytes.contains('\0');
    return true;
}
