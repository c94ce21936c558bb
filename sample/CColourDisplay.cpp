#include "sample/CColourDisplay.h"

#include "widgets/PageHelpers.h"
#include "colour/ColourFormat.h"
#include "settings/CAppSettings.h"
#include "widgets/CElidedLabel.h"
#include "widgets/ColourClipboard.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

// A label sized once by sizingText, so that its texts never move the layout,
// and keeping its place while hidden.
QLabel* createSizedLabel(const QString& sizingText, const QString& text, Qt::Alignment alignment)
{
    QLabel* label = createFixedLabel(sizingText);
    label->setText(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    keepPlaceWhenHidden(label);
    return label;
}

} // namespace

CColourDisplay::CColourDisplay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("colourDisplay"));
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Tight, as the results below need the panel's height.
    column->setSpacing(2);

    m_legendLabel = new QLabel(tr("RGB=Red,Green,Blue"));
    m_legendLabel->setObjectName(QStringLiteral("legendLabel"));
    keepPlaceWhenHidden(m_legendLabel);
    column->addWidget(m_legendLabel, 0, Qt::AlignHCenter);

    auto* colourRow = new QHBoxLayout;
    colourRow->addStretch();
    m_swatchBox = new QWidget;
    m_swatchBox->setObjectName(QStringLiteral("swatchBox"));
    m_swatchBox->setFixedSize(34, 51);
    auto* swatchLayout = new QGridLayout(m_swatchBox);
    swatchLayout->setContentsMargins(0, 0, 0, 0);
    m_swatch = new QLabel;
    m_swatch->setObjectName(QStringLiteral("swatch"));
    swatchLayout->addWidget(m_swatch);
    colourRow->addWidget(m_swatchBox);
    colourRow->addStretch();

    // The three rows of values as high as the swatch beside them.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(0);
    const QString rgbCaptions[3] = {tr("R:"), tr("G:"), tr("B:")};
    const QString labCaptions[3] = {tr("L*:"), tr("a*:"), tr("b*:")};
    const QString captionSize = QStringLiteral(" L*:");
    const QString valueSize = QStringLiteral("-00.000");
    for (int i = 0; i < 3; ++i) {
        m_rgbCaptions[i] = createSizedLabel(captionSize, rgbCaptions[i], Qt::AlignRight);
        m_rgbValues[i] = createSizedLabel(valueSize, QString(), Qt::AlignLeft);
        m_labCaptions[i] = createSizedLabel(captionSize, labCaptions[i], Qt::AlignRight);
        m_labValues[i] = createSizedLabel(valueSize, QString(), Qt::AlignLeft);
        m_rgbValues[i]->setObjectName(QStringLiteral("rgbValue%1").arg(i));
        m_labValues[i]->setObjectName(QStringLiteral("labValue%1").arg(i));
        grid->addWidget(m_rgbCaptions[i], i, 0);
        grid->addWidget(m_rgbValues[i], i, 1);
        grid->addWidget(m_labCaptions[i], i, 2);
        grid->addWidget(m_labValues[i], i, 3);
    }
    colourRow->addLayout(grid);
    colourRow->addStretch();
    column->addLayout(colourRow);

    // A CMYK image's inks, under the values; only a CMYK image has them, so
    // the row shows while such an image is open and the panel keeps still.
    m_inksLabel = new QLabel;
    m_inksLabel->setObjectName(QStringLiteral("inksLabel"));
    m_inksLabel->setTextFormat(Qt::PlainText);
    m_inksLabel->setAlignment(Qt::AlignHCenter);
    m_inksLabel->setVisible(false);
    column->addWidget(m_inksLabel);

    // Which colour space the values are in (the file's profile, or sRGB),
    // and how alike the picked pixels are. The page lays the line out across
    // its whole panel, where a profile's description has room; only a longer
    // one is elided rather than widening the panel.
    m_colourSpaceLine = new QWidget(this);
    m_colourSpaceLine->setObjectName(QStringLiteral("colourSpaceLine"));
    auto* line = new QHBoxLayout(m_colourSpaceLine);
    line->setContentsMargins(0, 0, 0, 0);
    m_colourSpaceLabel = new CElidedLabel(QString());
    m_colourSpaceLabel->setMinimumWidth(0);
    m_colourSpaceLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_colourSpaceLabel->setObjectName(QStringLiteral("colourSpaceLabel"));
    m_colourSpaceLabel->setTextFormat(Qt::PlainText);
    m_colourSpaceLabel->setAlignment(Qt::AlignLeft);
    keepPlaceWhenHidden(m_colourSpaceLabel);
    line->addWidget(m_colourSpaceLabel, 1);
    m_spreadLabel = new QLabel;
    m_spreadLabel->setObjectName(QStringLiteral("spreadLabel"));
    m_spreadLabel->setTextFormat(Qt::PlainText);
    m_spreadLabel->setAlignment(Qt::AlignRight);
    line->addWidget(m_spreadLabel);
    clear();
}

QWidget* CColourDisplay::colourSpaceLine() const
{
    return m_colourSpaceLine;
}

void CColourDisplay::setSpread(const QString& text, const QString& toolTip)
{
    m_spreadLabel->setText(text);
    m_spreadLabel->setToolTip(toolTip);
}

void CColourDisplay::setColourSpace(const QString& name)
{
    m_colourSpaceLabel->setText(name);
    m_colourSpaceLabel->setToolTip(name);
}

void CColourDisplay::showPick(const PickedColour& pick, int rgbDecimals)
{
    m_pick = pick;
    m_rgbDecimals = rgbDecimals;
    m_shown = true;
    m_swatchBox->setStyleSheet(QStringLiteral("border:1px solid black"));
    // The swatch alone: a bare declaration would reach its tool tip too,
    // and paint the tip in the swatch's colour.
    m_swatch->setStyleSheet(QStringLiteral("QLabel#%1 { background-color:%2; }")
                                .arg(m_swatch->objectName(), colourName(pick.display)));
    // Rich text, which a tool tip wraps; plain text made one long line.
    m_swatch->setToolTip(pick.outOfGamut
                             ? QStringLiteral("<p>%1</p>")
                                   .arg(tr("Out of gamut: sRGB cannot show this colour, so the swatch shows the "
                                           "nearest colour a screen can show. The match uses the colour itself."))
                             : QString());
    showRgb();
    const ColourComponentTexts lab = formatLabValues(pick.lab, 2);
    m_labValues[0]->setText(lab.first);
    m_labValues[1]->setText(lab.second);
    m_labValues[2]->setText(lab.third);
    m_inksLabel->setText(pick.hasInks ? inksText(pick.inks) : QString());
    setTextsVisible(true);
}

QString CColourDisplay::inksText(const CmykColour& inks)
{
    auto percent = [](double ink) { return QString::number(ink * 100.0, 'f', 1); };
    return tr("C:%1% M:%2% Y:%3% K:%4%").arg(percent(inks.c), percent(inks.m), percent(inks.y), percent(inks.k));
}

void CColourDisplay::clear()
{
    m_swatchBox->setStyleSheet(QStringLiteral("border:1px transparent"));
    m_swatch->setStyleSheet(QStringLiteral("QLabel#%1 { background:transparent; }").arg(m_swatch->objectName()));
    m_swatch->setToolTip(QString());
    setTextsVisible(false);
    m_shown = false;
}

void CColourDisplay::setRgbFormat(int format)
{
    m_rgbFormat = format;
    if (m_shown)
        showRgb();
}

void CColourDisplay::showRgb()
{
    const ColourComponentTexts rgb = formatRgbComponents(m_pick.rgb, m_rgbDecimals, false, m_rgbFormat);
    m_rgbValues[0]->setText(rgb.first);
    m_rgbValues[1]->setText(rgb.second);
    m_rgbValues[2]->setText(rgb.third);
}

void CColourDisplay::setTextsVisible(bool visible)
{
    m_legendLabel->setVisible(visible);
    m_colourSpaceLabel->setVisible(visible);
    m_spreadLabel->setVisible(visible);
    m_inksLabel->setVisible(visible && m_pick.hasInks);
    for (int i = 0; i < 3; ++i) {
        m_rgbCaptions[i]->setVisible(visible);
        m_rgbValues[i]->setVisible(visible);
        m_labCaptions[i]->setVisible(visible);
        m_labValues[i]->setVisible(visible);
    }
}

void CColourDisplay::dragEnterEvent(QDragEnterEvent* event)
{
    // Files are the window's to open.
    if (mayCarryColour(event->mimeData()) && !event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CColourDisplay::dropEvent(QDropEvent* event)
{
    TextColour colour;
    QString reason;
    if (colourFromMimeData(event->mimeData(), &colour, &reason)) {
        event->acceptProposedAction();
        emit colourDropped(colour);
    } else {
        emit dropRefused(reason);
    }
}
