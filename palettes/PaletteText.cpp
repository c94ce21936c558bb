#include "palettes/PaletteText.h"

#include <QCoreApplication>

#include <cmath>

bool PaletteLines::next(QByteArray* line, int maxLength, bool* tooLong)
{
    if (m_position >= m_bytes.size())
        return false;
    const char* data = m_bytes.constData();
    const int size = m_bytes.size();
    int end = m_position;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    const int length = end - m_position;
    if (tooLong)
        *tooLong = length > maxLength;
    *line = m_bytes.mid(m_position, qMin(length, maxLength));
    m_position = end;
    if (end < size)
        m_position += data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1;
    ++m_lineNumber;
    return true;
}

QString oneLine(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return result.trimmed();
}

bool paletteFitsLimits(const Palette& palette, QString* problem)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("PaletteText", text); };
    if (palette.entries.size() > paletteMaxEntries) {
        *problem = tr("A palette file holds at most %1 colours.").arg(paletteMaxEntries);
        return false;
    }
    if (palette.name.size() > paletteMaxNameLength) {
        *problem = tr("The palette's name is longer than %1 characters.").arg(paletteMaxNameLength);
        return false;
    }
    for (int i = 0; i < palette.entries.size(); ++i) {
        const PaletteEntry& entry = palette.entries.at(i);
        if (entry.name.size() > paletteMaxNameLength) {
            *problem = tr("The name of colour %1 is longer than %2 characters.").arg(i + 1).arg(paletteMaxNameLength);
            return false;
        }
        if (!std::isfinite(entry.colour.r) || !std::isfinite(entry.colour.g) || !std::isfinite(entry.colour.b)) {
            *problem = tr("Colour %1 (\"%2\") is not a number.").arg(i + 1).arg(entry.name);
            return false;
        }
    }
    return true;
}

double clampedComponent(double c)
{
    if (!(c > 0.0))
        return 0.0;
    return c < 1.0 ? c : 1.0;
}

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

