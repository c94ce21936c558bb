#include "sample/CMatchDetails.h"

#include "colour/ColourFormat.h"
#include "widgets/CElidedLabel.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Large enough to judge the two colours side by side, small enough to leave
// the image its height on a netbook.
constexpr int SwatchWidth = 72;
constexpr int SwatchHeight = 54;

CElidedLabel* createLine(const QString& objectName)
{
    auto* line = new CElidedLabel(QString());
    line->setObjectName(objectName);
    line->setElideMode(Qt::ElideRight);
    line->setTextFormat(Qt::PlainText);
    // A long sentence is cut with "…" rather than widening the window; the
    // row's tool tip holds it whole.
    line->setMinimumWidth(0);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return line;
}

} // namespace

CMatchDetails::CMatchDetails(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("matchDetails"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 0);

    auto* swatches = new QGridLayout;
    swatches->setHorizontalSpacing(0);
    swatches->setVerticalSpacing(2);
    m_sampleSwatch = createSwatch(QStringLiteral("sampleSwatch"), tr("Sample"), this);
    m_librarySwatch = createSwatch(QStringLiteral("librarySwatch"), tr("Library colour"), this);
    swatches->addWidget(m_sampleSwatch, 0, 0);
    swatches->addWidget(m_librarySwatch, 0, 1);
    auto* sampleCaption = new QLabel(tr("Sample"));
    auto* libraryCaption = new QLabel(tr("Library"));
    swatches->addWidget(sampleCaption, 1, 0, Qt::AlignHCenter);
    swatches->addWidget(libraryCaption, 1, 1, Qt::AlignHCenter);
    row->addLayout(swatches);
    row->addSpacing(10);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_name = createLine(QStringLiteral("detailsName"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    // The sentence wraps where the image is narrow, in two lines kept
    // whether it needs them or not, so that the image keeps still as the
    // selected row changes.
    m_advice = new QLabel;
    m_advice->setObjectName(QStringLiteral("detailsAdvice"));
    m_advice->setTextFormat(Qt::PlainText);
    m_advice->setWordWrap(true);
    m_advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_advice->setMinimumWidth(0);
    m_advice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_advice->setFixedHeight(2 * m_advice->fontMetrics().lineSpacing());
    m_terms = createLine(QStringLiteral("detailsTerms"));
    m_spread = createLine(QStringLiteral("detailsSpread"));
    texts->addWidget(m_name);
    texts->addWidget(m_advice);
    texts->addWidget(m_terms);
    texts->addWidget(m_spread);
    texts->addStretch();
    row->addLayout(texts, 1);
    clearResult();
}

QLabel* CMatchDetails::createSwatch(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* swatch = new QLabel(parent);
    swatch->setObjectName(objectName);
    swatch->setFixedSize(SwatchWidth, SwatchHeight);
    swatch->setToolTip(caption);
    swatch->setAutoFillBackground(true);
    return swatch;
}

void CMatchDetails::fill(QLabel* swatch, const QColor& colour)
{
    // Painted by the palette, not a style sheet, so that the tool tip keeps
    // its normal colours.
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour.isValid() ? colour : swatch->parentWidget()->palette().color(QPalette::Window));
    swatch->setPalette(palette);
    swatch->setFrameStyle(colour.isValid() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void CMatchDetails::showResult(const RgbColour& sample, const MatchResult& result, const QString& tableName,
                               const QString& scoreText, const QString& advice, const QString& terms)
{
    fill(m_sampleSwatch, QColor(colourName(sample)));
    fill(m_librarySwatch, QColor(colourName(result.colour)));
    const QString score = QString(scoreText).replace(QLatin1Char('\n'), QStringLiteral(", "));
    m_name->setText(tableName.isEmpty() ? tr("%1: %2").arg(result.name, score)
                                        : tr("%1 (%2): %3").arg(result.name, tableName, score));
    m_advice->setText(advice);
    m_terms->setText(terms);
    m_name->setToolTip(m_name->text());
    m_advice->setToolTip(advice);
}

void CMatchDetails::clearResult()
{
    fill(m_sampleSwatch, QColor());
    fill(m_librarySwatch, QColor());
    m_name->setText(QString());
    m_name->setToolTip(QString());
    m_advice->setText(tr("Match a colour, then choose a result to see how it differs from the sample."));
    m_advice->setToolTip(QString());
    m_terms->setText(QString());
}

void CMatchDetails::setSpread(const QString& line, const QString& note)
{
    m_spread->setText(note.isEmpty() ? line : tr("%1. %2").arg(line, note));
    m_spread->setToolTip(m_spread->text());
}
