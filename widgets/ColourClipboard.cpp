#include "widgets/ColourClipboard.h"

#include "colour/ColourConversions.h"

#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

QMimeData* colourMimeData(const QVector<ClipboardColour>& colours, ColourCopyFormat format)
{
    if (colours.isEmpty())
        return nullptr;
    QStringList lines;
    for (const ClipboardColour& colour : colours)
        lines.append(colourCopyText(format, colour.rgb, colour.lab, colour.name));
    auto* data = new QMimeData;
    data->setText(lines.join(QLatin1Char('\n')));
    const RgbColour& first = colours.first().rgb;
    data->setColorData(QColor::fromRgbF(qBound(0.0, first.r, 1.0), qBound(0.0, first.g, 1.0),
                                        qBound(0.0, first.b, 1.0)));
    return data;
}

void copyColoursToClipboard(const QVector<ClipboardColour>& colours, ColourCopyFormat format)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (QMimeData* data = colourMimeData(colours, format))
        clipboard->setMimeData(data, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) {
        if (QMimeData* selection = colourMimeData(colours, format))
            clipboard->setMimeData(selection, QClipboard::Selection);
    }
}

bool colourFromMimeData(const QMimeData* data, TextColour* colour, QString* reason)
{
    if (!data) {
        *reason = QCoreApplication::translate("ColourClipboard", "the clipboard is empty");
        return false;
    }
    if (data->hasColor()) {
        const QColor c = qvariant_cast<QColor>(data->colorData()).toRgb();
        if (c.isValid()) {
            const RgbColour rgb{c.redF(), c.greenF(), c.blueF()};
            *colour = TextColour{rgb, rgbToLab(rgb)};
            return true;
        }
    }
    if (data->hasText())
        return readColourText(data->text(), colour, reason);
    *reason = QCoreApplication::translate("ColourClipboard", "it holds no colour and no text");
    return false;
}

bool mayCarryColour(const QMimeData* data)
{
    return data && (data->hasColor() || data->hasText());
}
