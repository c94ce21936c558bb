#include "colour/ColourFilter.h"

#include "colour/ColourText.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

bool isHexDigits(const QString& digits)
{
    for (const QChar c : digits) {
        const char ascii = c.toLatin1();
        if (!((ascii >= '0' && ascii <= '9') || (ascii >= 'a' && ascii <= 'f') || (ascii >= 'A' && ascii <= 'F')))
            return false;
    }
    return true;
}

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ColourFilter", text);
}

ColourFilter invalid(const QString& reason)
{
    ColourFilter filter;
    filter.kind = ColourFilter::Kind::Invalid;
    filter.reason = reason;
    return filter;
}

ColourFilter nearFilter(const QString& body)
{
    QString colourText = body;
    double distance = defaultFilterDistance;
    // A last word that is a number is the distance, if what comes before it
    // is a colour: "107, 142, 35" alone is a colour without a distance.
    const int blank = body.lastIndexOf(QLatin1Char(' '));
    if (blank > 0) {
        bool isNumber = false;
        const double last = body.mid(blank + 1).toDouble(&isNumber);
        TextColour colour;
        if (isNumber && readColourText(body.left(blank), &colour)) {
            if (!(last > 0.0) || last > 1000.0)
                return invalid(tr("The distance after the colour must be a number above 0."));
            ColourFilter filter;
            filter.kind = ColourFilter::Kind::Near;
            filter.lab = colour.lab;
            filter.distance = last;
            return filter;
        }
    }
    TextColour colour;
    QString why;
    if (!readColourText(colourText, &colour, &why))
        return invalid(tr("After \"~\" comes a colour, such as ~#6b8e23 5: %1").arg(why));
    ColourFilter filter;
    filter.kind = ColourFilter::Kind::Near;
    filter.lab = colour.lab;
    filter.distance = distance;
    return filter;
}

} // namespace

ColourFilter parseColourFilter(const QString& typed)
{
    const QString text = typed.left(colourFilterMaxLength).simplified();
    ColourFilter filter;
    if (text.isEmpty())
        return filter;
    if (text.startsWith(QLatin1Char('~')))
        return nearFilter(text.mid(1).trimmed());
    if (text.startsWith(QLatin1Char('#')) && text.size() >= 2 && text.size() <= 7 && isHexDigits(text.mid(1))) {
        filter.kind = ColourFilter::Kind::HexPrefix;
        filter.text = text.toLower();
        return filter;
    }
    // Anything else is part of a name, "#1 Red" too.
    filter.kind = ColourFilter::Kind::Name;
    filter.text = foldedForFilter(text);
    return filter;
}

QString foldedForFilter(const QString& text)
{
    if (isAscii(text))
        return text.toLower();
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing)
            continue;
        folded += c;
    }
    return folded.toCaseFolded();
}

bool nameHoldsFolded(const QString& name, const QString& folded)
{
    if (isAscii(name))
        return name.contains(folded, Qt::CaseInsensitive);
    return foldedForFilter(name).contains(folded);
}
