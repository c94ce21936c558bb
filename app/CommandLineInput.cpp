#include "app/CommandLineInput.h"

#include "colour/ColourConversions.h"
#include "colour/ColourText.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// Splits "a,b,c" into exactly count trimmed, non-empty fields.
bool splitFields(const QString& text, int count, QStringList& fields)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return false;
    QStringList trimmed;
    for (const QString& part : parts) {
        const QString field = part.trimmed();
        if (field.isEmpty())
            return false;
        trimmed.append(field);
    }
    fields = trimmed;
    return true;
}

bool readWholeNumbers(const QString& text, int count, int* numbers)
{
    QStringList fields;
    if (!splitFields(text, count, fields))
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        numbers[i] = fields.at(i).toInt(&ok, 10);
        if (!ok)
            return false;
    }
    return true;
}

QueryColour fromEightBit(int r, int g, int b)
{
    const RgbColour rgb{r / 255.0, g / 255.0, b / 255.0};
    return QueryColour{rgb, rgbToLab(rgb)};
}

} // namespace

bool readHexColour(const QString& text, QueryColour& colour)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    if (digits.size() != 6)
        return false;
    for (const QChar c : digits) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    }
    const uint value = digits.toUInt(nullptr, 16);
    colour = fromEightBit(int(value >> 16) & 0xff, int(value >> 8) & 0xff, int(value) & 0xff);
    return true;
}

bool readRgbColour(const QString& text, QueryColour& colour)
{
    int v[3];
    if (!readWholeNumbers(text, 3, v))
        return false;
    for (int c : v) {
        if (c < 0 || c > 255)
            return false;
    }
    colour = fromEightBit(v[0], v[1], v[2]);
    return true;
}

bool readLabColour(const QString& text, QueryColour& colour)
{
    QStringList fields;
    if (!splitFields(text, 3, fields))
        return false;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = fields.at(i).toDouble(&ok);
        // Beyond ±1000 no a* or b* means a colour; it also keeps the
        // conversion's arithmetic finite.
        if (!ok || !std::isfinite(v[i]) || std::fabs(v[i]) > 1000.0)
            return false;
    }
    if (v[0] < 0.0 || v[0] > 100.0)
        return false;
    const LabColour lab{v[0], v[1], v[2]};
    colour = QueryColour{labToRgb(lab), lab};
    return true;
}

bool readBatchColour(const QString& text, QueryColour& colour)
{
    TextColour read;
    if (!readColourText(text, &read))
        return false;
    colour = QueryColour{read.rgb, read.lab};
    return true;
}

bool readPoint(const QString& text, QPoint& point)
{
    int v[2];
    if (!readWholeNumbers(text, 2, v))
        return false;
    point = QPoint(v[0], v[1]);
    return true;
}

bool readRectangle(const QString& text, QRect& rect)
{
    int v[4];
    if (!readWholeNumbers(text, 4, v) || v[2] < 1 || v[3] < 1)
        return false;
    // The far edges must stay within int.
    if (qint64(v[0]) + v[2] > std::numeric_limits<int>::max() || qint64(v[1]) + v[3] > std::numeric_limits<int>::max())
        return false;
    rect = QRect(v[0], v[1], v[2], v[3]);
    return true;
}

bool readBoundedNumber(const QString& text, int minimum, int maximum, int& number)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < minimum || value > maximum)
        return false;
    number = value;
    return true;
}
