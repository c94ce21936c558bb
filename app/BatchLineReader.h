#ifndef TINTWISE_APP_BATCHLINEREADER_H
#define TINTWISE_APP_BATCHLINEREADER_H

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// One line of a batch on standard input, read whole however long it is.
struct BatchLine
{
    // The line's bytes without its line break; only the first
    // maximumLength of a line that is too long.
    QByteArray bytes;
    // How many bytes the line had, its line break not counted.
    qint64 length = 0;
    bool tooLong = false;
    // A NUL byte anywhere makes the line no colour (a text reader would end
    // the line there and answer what came before it).
    bool holdsNul = false;
};

// Splits input into lines. The bytes are read in blocks and looked at one by
// one, so a NUL is a byte like any other and a line longer than
// maximumLength is read to its end: the lines after it keep their numbers,
// while only its first bytes are kept.
class BatchLineReader
{
public:
    BatchLineReader(QIODevice& input, qint64 maximumLength);

    // The next line: true and line filled, or false at the end of input.
    bool next(BatchLine& line);

private:
    bool fill();

    QIODevice& m_input;
    qint64 m_maximumLength;
    QByteArray m_block;
    int m_position = 0;
    bool m_atEnd = false;
};

#endif
