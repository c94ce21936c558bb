#ifndef TINTWISE_SAMPLE_CMATCHRESULTSMODEL_H
#define TINTWISE_SAMPLE_CMATCHRESULTSMODEL_H

#include "colour/MatchAdvice.h"
#include "colour/MatchScoring.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

// The listed rows of the last match, in rank order: the entry's swatch, its
// name (and table, when every table was matched) with its RGB and L*a*b*
// values, and its band and score; and how it differs from the sample, as
// the three CIEDE2000 terms and a sentence, in every cell's tool tip. The texts are
// formatted once when the rows are set, so painting and scrolling cost no
// formatting; a match lists a few dozen rows at most.
class CMatchResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { SwatchColumn = 0, EntryColumn = 1, ScoreColumn = 2, ColumnCount = 3 };
    enum Role {
        // The entry column's "R:…, G:…, B:…" and "L:…, a:…, b:…" lines.
        RgbTextRole = Qt::UserRole + 1,
        LabTextRole,
        // The table the entry belongs to; empty for a match of one table.
        TableRole,
        // "Compared with the sample: a little lighter, …".
        AdviceRole,
        // The signed terms, "ΔL′/S_L +0.52   ΔC′/S_C …".
        TermsRole,
        // The match score as text, "Visually similar\n97% match".
        ScoreTextRole,
    };

    explicit CMatchResultsModel(QObject* parent = nullptr);

    // Replaces the rows by listed, matched against sample, formatting the RGB
    // values in rgbFormat ("Colour/rgbFormat") and the scores in units;
    // tableNames, when given, names each row's table.
    void setResults(const QVector<MatchResult>& listed, const LabColour& sample, int rgbFormat, MatchUnits units,
                    const QStringList& tableNames = QStringList());
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Swatch: DecorationRole, the entry's colour. Entry: DisplayRole the
    // name, RgbTextRole and LabTextRole its values. Score: DisplayRole, the
    // band's short text and the score on two lines. Every column: ToolTipRole
    // (the whole name, the sentence, the terms and the band's meaning, as
    // rich text), TableRole, AdviceRole, TermsRole, ScoreTextRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString name;
        QColor colour;
        QString rgbText;
        QString labText;
        QString scoreText;
        QString tableName;
        QString advice;
        QString termsText;
        QString toolTip;
    };

    QVector<Row> m_rows;
};

#endif
