#ifndef TINTWISE_PALETTES_PALETTETEXT_H
#define TINTWISE_PALETTES_PALETTETEXT_H

#include "palettes/Palette.h"

#include <QByteArray>
#include <QString>

// Helpers the palette readers and writers share.

// Splits bytes into lines ended by LF, CR LF or CR, counting them.
class PaletteLines
{
public:
    explicit PaletteLines(const QByteArray& bytes) : m_bytes(bytes) {}

    // The next line without its end; false at the end. A line longer than
    // maxLength sets *tooLong (when given) and comes back cut to maxLength.
    bool next(QByteArray* line, int maxLength, bool* tooLong = nullptr);
    // The 1-based number of the line last returned.
    qint64 lineNumber() const { return m_lineNumber; }

private:
    const QByteArray& m_bytes;
    int m_position = 0;
    qint64 m_lineNumber = 0;
};

// A name or note as one line: line breaks, tabs and other control characters
// become blanks, and the ends are trimmed (as every line-based reader reads
// it back).
QString oneLine(const QString& text);

// Whether a writer can write palette whole: at most paletteMaxEntries
// colours, names within paletteMaxNameLength, finite components. False with
// *problem saying why.
bool paletteFitsLimits(const Palette& palette, QString* problem);

// A component held to 0..1 (hand-edited tables hold 1.5 or -2), NaN as 0.
double clampedComponent(double c);

// A CSV field, quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text);

#endif
