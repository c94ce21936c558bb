#include "colour/ColourSpaceName.h"

#include <QRegularExpression>

namespace {

// Words and suffixes that say nothing about the space itself.
QString withoutDecorations(QString name)
{
    name = name.trimmed();
    // A file name given as the description.
    name.remove(QRegularExpression(QStringLiteral("\\.(icc|icm)$"), QRegularExpression::CaseInsensitiveOption));
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    // "... color profile", "... ICC profile", "... v4", "Profile".
    static const QRegularExpression trailing(
        QStringLiteral("[\\s-]*\\b((icc|icm|colou?r|display|output|input)\\s+)?profile\\b\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    name.remove(trailing);
    // The standards a space's name cites: "(ISO 12647-2:2004)", "IEC61966-2.1".
    static const QRegularExpression standard(
        QStringLiteral("\\s*\\(?\\b(ISO|IEC)\\s*[0-9][0-9.:/-]*\\)?"), QRegularExpression::CaseInsensitiveOption);
    name.remove(standard);
    // "DisplayP3" as Apple writes it.
    name.replace(QRegularExpression(QStringLiteral("\\bDisplayP3\\b")), QStringLiteral("Display P3"));
    return name.simplified();
}

} // namespace

QString colourSpaceDisplayName(const QString& description, ColourModel model)
{
    QString name = withoutDecorations(description);
    switch (model) {
    case ColourModel::Rgb:
        return name.isEmpty() ? QStringLiteral("RGB") : name;
    case ColourModel::Cmyk:
        name.remove(QRegularExpression(QStringLiteral("^CMYK\\b[\\s:-]*"), QRegularExpression::CaseInsensitiveOption));
        return name.isEmpty() ? QStringLiteral("CMYK") : QStringLiteral("CMYK: ") + name;
    case ColourModel::Grey:
        break;
    }
    // "Gray Gamma 2.2", "Grey-CIE L", "Generic Gray": the word grey once, in
    // the spelling of the rest of the program.
    name.remove(QRegularExpression(QStringLiteral("\\bgr[ae]y(scale)?\\b[\\s:-]*"), QRegularExpression::CaseInsensitiveOption));
    name = name.simplified();
    if (name.startsWith(QLatin1Char('-')))
        name = name.mid(1).trimmed();
    return name.isEmpty() ? QStringLiteral("Grey") : QStringLiteral("Grey (%1)").arg(name);
}
