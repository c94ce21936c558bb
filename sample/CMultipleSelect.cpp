#include "sample/CMultipleSelect.h"

#include "widgets/PageHelpers.h"
#include "colour/ColourFormat.h"
#include "settings/CAppSettings.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>


QWidget* CMultipleSelect::createWidget(int position, const QIcon& clearIcon)
{
    frame = new QFrame;
    frame->setObjectName(QStringLiteral("multipleSelectItem%1").arg(position));
    auto* row = new QHBoxLayout(frame);
    // Four rows of these sit beside the picking controls: no more height than
    // the swatch needs.
    row->setContentsMargins(2, 2, 2, 2);

    // Sized by the widest number so that every row lines up.
    QLabel* number = createFixedLabel(QStringLiteral("00:"));
    number->setText(tr("%1:").arg(position + 1));
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    swatchBox = new QWidget;
    // Framed by its first pick (setPick): the item is hidden until then,
    // and a style sheet costs each of the eight a style of its own.
    swatchBox->setFixedSize(16, 16);
    auto* boxLayout = new QGridLayout(swatchBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    swatch = new QLabel;
    swatch->setObjectName(QStringLiteral("multipleSelectSwatch%1").arg(position));
    boxLayout->addWidget(swatch);

    clearAction = new QAction(clearIcon, QString(), this);
    clearButton = new QToolButton;
    clearButton->setObjectName(QStringLiteral("multipleSelectClear%1").arg(position));
    clearButton->setFixedSize(16, 16);
    clearButton->setIconSize(QSize(16, 16));
    clearButton->setAutoRaise(true);
    clearButton->setDefaultAction(clearAction);
    QSizePolicy policy = clearButton->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    clearButton->setSizePolicy(policy);

    row->addStretch();
    row->addWidget(number);
    row->addWidget(swatchBox);
    row->addWidget(clearButton);
    row->addStretch();

    used = false;
    frame->hide();
    return frame;
}

void CMultipleSelect::setPick(const PickedColour& newPick, int rgbFormat)
{
    pick = newPick;
    colour = pick.rgb;
    const ColourComponentTexts rgb = formatRgbComponents(colour, 2, false, rgbFormat);
    const ColourComponentTexts lab = formatLabValues(pick.lab, 2);
    swatch->setToolTip(tr("R:%1, G:%2, B:%3").arg(rgb.first, rgb.second, rgb.third) + QStringLiteral("<br />")
                       + tr("L:%1, a:%2, b:%3").arg(lab.first, lab.second, lab.third));
    if (swatchBox->styleSheet().isEmpty())
        swatchBox->setStyleSheet(QStringLiteral("border:1px solid black"));
    swatch->setStyleSheet(QStringLiteral("QLabel {background-color:rgb(%1,%2,%3);} QToolTip {border:2px solid "
                                         "Goldenrod; background-color:LemonChiffon; padding:3px;}")
                              .arg(eightBitValue(pick.display.r))
                              .arg(eightBitValue(pick.display.g))
                              .arg(eightBitValue(pick.display.b)));
}
