#include "colour/ColourText.h"

#include "colour/ColourConversions.h"
#include "colour/ColourFormat.h"
#include "colour/CssColourSpaces.h"
#include "colour/NamedWebColours.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ColourText", text);
}

bool isHexDigits(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    }
    return !text.isEmpty();
}

// #rgb, #rgba, #rrggbb, #rrggbbaa (the '#' already gone; alpha dropped).
bool readHex(const QString& digits, RgbColour* rgb)
{
    if (!isHexDigits(digits))
        return false;
    const int size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8)
        return false;
    const bool shortForm = size <= 4;
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        const QString part = shortForm ? QString(2, digits.at(i)) : digits.mid(2 * i, 2);
        channel[i] = part.toInt(nullptr, 16);
    }
    *rgb = RgbColour{channel[0] / 255.0, channel[1] / 255.0, channel[2] / 255.0};
    return true;
}

// The CSS keywords of the sample table, with the "gray" spellings CSS also
// takes.
const QHash<QString, RgbColour>& namedColours()
{
    static const QHash<QString, RgbColour> names = [] {
        QHash<QString, RgbColour> result;
        for (const NamedWebColour& row : namedWebColours()) {
            RgbColour rgb;
            readHex(QString::fromLatin1(row.rgb).toLower(), &rgb);
            for (const QString& keyword : QString::fromLatin1(row.keyword).split(QLatin1Char(' '))) {
                result.insert(keyword, rgb);
                if (keyword.contains(QLatin1String("grey")))
                    result.insert(QString(keyword).replace(QLatin1String("grey"), QLatin1String("gray")), rgb);
            }
        }
        return result;
    }();
    return names;
}

// One argument of a CSS colour function.
struct Argument
{
    enum Kind { Number, Percent, Angle, None } kind = Number;
    double value = 0.0; // an angle in degrees
};

bool readArgument(const QString& text, Argument* argument)
{
    if (text == QLatin1String("none")) {
        *argument = Argument{Argument::None, 0.0};
        return true;
    }
    static const struct
    {
        const char* unit;
        double degrees;
    } angles[] = {{"deg", 1.0}, {"grad", 0.9}, {"rad", 180.0 / M_PI}, {"turn", 360.0}};
    QString number = text;
    Argument::Kind kind = Argument::Number;
    double scale = 1.0;
    if (number.endsWith(QLatin1Char('%'))) {
        number.chop(1);
        kind = Argument::Percent;
    } else {
        for (const auto& angle : angles) {
            if (number.endsWith(QLatin1String(angle.unit))) {
                number.chop(int(qstrlen(angle.unit)));
                kind = Argument::Angle;
                scale = angle.degrees;
                break;
            }
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e6)
        return false;
    *argument = Argument{kind, value * scale};
    return true;
}

// The arguments inside a function's parentheses: "a, b, c[, alpha]" or
// "a b c [/ alpha]". The alpha is read and dropped.
bool readArguments(const QString& inside, QVector<Argument>* arguments, QString* reason)
{
    QStringList parts;
    if (inside.contains(QLatin1Char(','))) {
        parts = inside.split(QLatin1Char(','));
        for (QString& part : parts)
            part = part.trimmed();
        if (parts.size() == 4)
            parts.removeLast();
    } else {
        QString values = inside;
        const int slash = values.indexOf(QLatin1Char('/'));
        if (slash >= 0) {
            Argument alpha;
            if (!readArgument(values.mid(slash + 1).trimmed(), &alpha)) {
                *reason = tr("the alpha after \"/\" is no number");
                return false;
            }
            values.truncate(slash);
        }
        parts = values.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    if (parts.size() != 3) {
        *reason = tr("a colour function takes three values");
        return false;
    }
    for (const QString& part : parts) {
        Argument argument;
        if (!readArgument(part, &argument)) {
            *reason = tr("\"%1\" is no number").arg(part);
            return false;
        }
        arguments->append(argument);
    }
    return true;
}

// A value whose percentage means hundredPercent ("none" is 0); an angle is
// no such value.
bool scaled(const Argument& argument, double hundredPercent, double* value)
{
    switch (argument.kind) {
    case Argument::Number:
        *value = argument.value;
        return true;
    case Argument::Percent:
        *value = argument.value / 100.0 * hundredPercent;
        return true;
    case Argument::None:
        *value = 0.0;
        return true;
    case Argument::Angle:
        return false;
    }
    return false;
}

// A hue: a number (degrees) or an angle.
bool hue(const Argument& argument, double* degrees)
{
    if (argument.kind == Argument::Percent)
        return false;
    *degrees = argument.value;
    return true;
}

TextColour fromRgb(const RgbColour& rgb)
{
    return TextColour{rgb, rgbToLab(rgb)};
}

TextColour fromXyz(const XyzColour& xyz)
{
    return TextColour{xyzToRgb(xyz.X, xyz.Y, xyz.Z), xyzToLab(xyz.X, xyz.Y, xyz.Z)};
}

double clamp(double v, double low, double high)
{
    return v < low ? low : (v > high ? high : v);
}

bool readFunction(const QString& name, const QVector<Argument>& v, TextColour* colour, QString* reason)
{
    double x = 0, y = 0, z = 0;
    const QString badValue = tr("a value of %1() is of the wrong kind").arg(name);
    if (name == QLatin1String("rgb") || name == QLatin1String("rgba")) {
        if (!scaled(v[0], 255.0, &x) || !scaled(v[1], 255.0, &y) || !scaled(v[2], 255.0, &z)) {
            *reason = badValue;
            return false;
        }
        *colour = fromRgb(RgbColour{clamp(x, 0, 255) / 255.0, clamp(y, 0, 255) / 255.0, clamp(z, 0, 255) / 255.0});
        return true;
    }
    if (name == QLatin1String("hsl") || name == QLatin1String("hsla")) {
        // Saturation and lightness as percentages; CSS Color 4 also takes
        // bare numbers there, meaning the same.
        if (!hue(v[0], &x) || !scaled(v[1], 100.0, &y) || !scaled(v[2], 100.0, &z)) {
            *reason = badValue;
            return false;
        }
        const RgbColour rgb = hslToRgb(x, clamp(y, 0, 100) / 100.0, clamp(z, 0, 100) / 100.0);
        *colour = fromRgb(RgbColour{clamp(rgb.r, 0, 1), clamp(rgb.g, 0, 1), clamp(rgb.b, 0, 1)});
        return true;
    }
    const bool polar = name == QLatin1String("lch") || name == QLatin1String("oklch");
    const bool ok = name.startsWith(QLatin1String("ok"));
    // CSS Color 4: 100% is L* 100 and a*, b* 125, chroma 150; in Oklab, L 1.0,
    // a and b 0.4, chroma 0.4.
    const double lightnessScale = ok ? 1.0 : 100.0;
    const double axisScale = ok ? 0.4 : (polar ? 150.0 : 125.0);
    double L = 0, a = 0, b = 0;
    if (!scaled(v[0], lightnessScale, &L) || !scaled(v[1], axisScale, &a)) {
        *reason = badValue;
        return false;
    }
    L = clamp(L, 0, lightnessScale);
    if (polar) {
        double h = 0;
        if (!hue(v[2], &h)) {
            *reason = badValue;
            return false;
        }
        polarToCartesian(std::fmax(a, 0.0), h, &a, &b);
    } else if (!scaled(v[2], axisScale, &b)) {
        *reason = badValue;
        return false;
    }
    *colour = ok ? fromXyz(oklabToXyzD65(OklabColour{L, a, b})) : fromXyz(labD50ToXyzD65(LabColour{L, a, b}));
    return true;
}

// "n1, n2, n3": three numbers after a split at commas.
bool readNumbers(const QString& text, double* numbers, bool wholeOnly)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const QString part = parts.at(i).trimmed();
        numbers[i] = wholeOnly ? part.toInt(&ok, 10) : part.toDouble(&ok);
        if (!ok || !std::isfinite(numbers[i]))
            return false;
    }
    return true;
}

} // namespace

bool readColourText(const QString& text, TextColour* colour, QString* reason)
{
    QString why;
    QString* because = reason ? reason : &why;
    const QString t = text.trimmed().toLower();
    if (t.isEmpty()) {
        *because = tr("there is no text");
        return false;
    }
    if (t.size() > colourTextMaxLength) {
        *because = tr("the text is too long for a colour");
        return false;
    }
    RgbColour rgb;
    if (t.startsWith(QLatin1Char('#'))) {
        if (!readHex(t.mid(1), &rgb)) {
            *because = tr("a hex colour has 3 or 6 digits 0-9 and a-f");
            return false;
        }
        *colour = fromRgb(rgb);
        return true;
    }
    // Without '#' only six digits: "100" is more likely a number than #110000.
    if (t.size() == 6 && readHex(t, &rgb)) {
        *colour = fromRgb(rgb);
        return true;
    }
    if (t.startsWith(QLatin1String("lab:"))) {
        double v[3];
        // Beyond +-1000 no a* or b* means a colour.
        if (!readNumbers(t.mid(4), v, false) || v[0] < 0 || v[0] > 100 || std::fabs(v[1]) > 1000
            || std::fabs(v[2]) > 1000) {
            *because = tr("lab: takes L* (0 to 100), a* and b*, separated by commas");
            return false;
        }
        const LabColour lab{v[0], v[1], v[2]};
        *colour = TextColour{labToRgb(lab), lab};
        return true;
    }
    const int open = t.indexOf(QLatin1Char('('));
    if (open > 0) {
        const QString name = t.left(open).trimmed();
        static const QStringList functions{"rgb", "rgba", "hsl", "hsla", "lab", "lch", "oklab", "oklch"};
        if (!functions.contains(name)) {
            *because = tr("%1() is not a colour function read here").arg(name);
            return false;
        }
        if (!t.endsWith(QLatin1Char(')'))) {
            *because = tr("the closing \")\" is missing");
            return false;
        }
        QVector<Argument> arguments;
        if (!readArguments(t.mid(open + 1, t.size() - open - 2), &arguments, because))
            return false;
        return readFunction(name, arguments, colour, because);
    }
    if (t.contains(QLatin1Char(','))) {
        double v[3];
        if (!readNumbers(t, v, true) || v[0] < 0 || v[0] > 255 || v[1] < 0 || v[1] > 255 || v[2] < 0
            || v[2] > 255) {
            *because = tr("r, g, b takes three whole numbers 0 to 255");
            return false;
        }
        *colour = fromRgb(RgbColour{v[0] / 255.0, v[1] / 255.0, v[2] / 255.0});
        return true;
    }
    const auto named = namedColours().constFind(t);
    if (named != namedColours().cend()) {
        *colour = fromRgb(*named);
        return true;
    }
    *because = tr("\"%1\" is no colour").arg(text.trimmed().left(40));
    return false;
}

QString eightBitHex(const RgbColour& colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(eightBitValue(colour.r), 2, 16, QLatin1Char('0'))
        .arg(eightBitValue(colour.g), 2, 16, QLatin1Char('0'))
        .arg(eightBitValue(colour.b), 2, 16, QLatin1Char('0'));
}

QString colourCopyText(ColourCopyFormat format, const RgbColour& rgb, const LabColour& lab, const QString& name)
{
    switch (format) {
    case ColourCopyFormat::Hex:
        return eightBitHex(rgb);
    case ColourCopyFormat::CssRgb:
        return QStringLiteral("rgb(%1 %2 %3)").arg(eightBitValue(rgb.r)).arg(eightBitValue(rgb.g)).arg(eightBitValue(rgb.b));
    case ColourCopyFormat::CssLab: {
        const LabColour d50 = xyzD65ToLabD50(labToXyz(lab));
        return QStringLiteral("lab(%1% %2 %3)")
            .arg(QString::number(d50.L, 'f', 2), QString::number(d50.a, 'f', 2), QString::number(d50.b, 'f', 2));
    }
    case ColourCopyFormat::Decimal:
        return QStringLiteral("%1, %2, %3")
            .arg(QString::number(roundToFourDecimals(rgb.r), 'f', 4), QString::number(roundToFourDecimals(rgb.g), 'f', 4),
                 QString::number(roundToFourDecimals(rgb.b), 'f', 4));
    case ColourCopyFormat::NameWithHex:
        return name.trimmed().isEmpty() ? eightBitHex(rgb) : name.trimmed() + QLatin1Char(' ') + eightBitHex(rgb);
    }
    return eightBitHex(rgb);
}
