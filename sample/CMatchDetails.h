#ifndef TINTWISE_SAMPLE_CMATCHDETAILS_H
#define TINTWISE_SAMPLE_CMATCHDETAILS_H

#include "colour/ColourTypes.h"
#include "colour/MatchScoring.h"

#include <QWidget>

class QLabel;
class CElidedLabel;

// Under the image: the selected result row beside the sample it was matched
// against, as a larger pair of swatches side by side (the sample left, the
// library colour right), with the entry's name and score, the sentence that
// says how it differs and the three CIEDE2000 terms; and below them how
// uniform the pick is, with a note when it is mixed. The sentence has two
// lines, the others one each, so that it fits under the image on a 1024x600
// screen.
//
// Object names for tests: "sampleSwatch", "librarySwatch", "detailsName",
// "detailsAdvice", "detailsTerms", "detailsSpread".
class CMatchDetails : public QWidget
{
    Q_OBJECT

public:
    explicit CMatchDetails(QWidget* parent = nullptr);

    // The row to detail: its library colour and texts, against sample (its
    // sRGB for the swatch).
    void showResult(const RgbColour& sample, const MatchResult& result, const QString& tableName,
                    const QString& scoreText, const QString& advice, const QString& terms);
    // No row: what the area is for.
    void clearResult();
    // The pick's uniformity line and, when mixed, its note; empty for none.
    void setSpread(const QString& line, const QString& note);

private:
    static QLabel* createSwatch(const QString& objectName, const QString& caption, QWidget* parent);
    static void fill(QLabel* swatch, const QColor& colour);

    QLabel* m_sampleSwatch = nullptr;
    QLabel* m_librarySwatch = nullptr;
    CElidedLabel* m_name = nullptr;
    QLabel* m_advice = nullptr;
    CElidedLabel* m_terms = nullptr;
    CElidedLabel* m_spread = nullptr;
};

#endif
