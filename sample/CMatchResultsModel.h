#ifndef TINTWISE_SAMPLE_CMATCHRESULTSMODEL_H
#define TINTWISE_SAMPLE_CMATCHRESULTSMODEL_H

#include "colour/MatchScoring.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QVector>

// The listed rows of the last match, in rank order: the entry's swatch, its
// name with its RGB and L*a*b* values, and its band and score. The texts are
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
    };

    explicit CMatchResultsModel(QObject* parent = nullptr);

    // Replaces the rows by listed, formatting the RGB values in rgbFormat
    // ("Colour/rgbFormat") and the scores in units.
    void setResults(const QVector<MatchResult>& listed, int rgbFormat, MatchUnits units);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Swatch: DecorationRole, the entry's colour. Entry: DisplayRole and
    // ToolTipRole the name, RgbTextRole and LabTextRole its values. Score:
    // DisplayRole, the band's short text and the score on two lines.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString name;
        QColor colour;
        QString rgbText;
        QString labText;
        QString scoreText;
    };

    QVector<Row> m_rows;
};

#endif
