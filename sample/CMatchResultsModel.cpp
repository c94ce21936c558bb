#include "sample/CMatchResultsModel.h"

#include "colour/ColourFormat.h"
#include "sample/MatchAdviceText.h"

CMatchResultsModel::CMatchResultsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void CMatchResultsModel::setResults(const QVector<MatchResult>& listed, const LabColour& sample, int rgbFormat,
                                    MatchUnits units, const QStringList& tableNames)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(listed.size());
    for (int i = 0; i < listed.size(); ++i) {
        const MatchResult& result = listed.at(i);
        const ColourComponentTexts rgb = formatRgbComponents(result.colour, 2, false, rgbFormat);
        const ColourComponentTexts lab = formatLabComponents(result.colour, 2);
        const DeltaE2000Terms terms = deltaE2000Terms(result.lab, sample);
        Row row;
        row.name = result.name;
        row.colour = QColor(colourName(result.colour));
        row.rgbText = tr("R:%1, G:%2, B:%3").arg(rgb.first, rgb.second, rgb.third);
        row.labText = tr("L:%1, a:%2, b:%3").arg(lab.first, lab.second, lab.third);
        row.scoreText = matchResultText(result.deltaE, units);
        row.tableName = i < tableNames.size() ? tableNames.at(i) : QString();
        row.advice = MatchAdviceText::adviceLine(terms);
        row.termsText = MatchAdviceText::termsLine(terms);
        // Escaped: a name that looks like markup shows as typed.
        const QString title = row.tableName.isEmpty()
                                  ? row.name.toHtmlEscaped()
                                  : tr("%1 <i>(%2)</i>").arg(row.name.toHtmlEscaped(), row.tableName.toHtmlEscaped());
        row.toolTip = QStringLiteral("<p><b>%1</b></p><p>%2<br/>%3</p><p>%4</p>")
                          .arg(title, row.advice.toHtmlEscaped(), row.termsText.toHtmlEscaped(),
                               matchBandLongText(matchBand(result.deltaE)).toHtmlEscaped());
        m_rows.append(row);
    }
    endResetModel();
}

void CMatchResultsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int CMatchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int CMatchResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CMatchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::ToolTipRole:
        return row.toolTip;
    case TableRole:
        return row.tableName;
    case AdviceRole:
        return row.advice;
    case TermsRole:
        return row.termsText;
    case ScoreTextRole:
        return row.scoreText;
    default:
        break;
    }
    switch (index.column()) {
    case SwatchColumn:
        if (role == Qt::DecorationRole)
            return row.colour;
        break;
    case EntryColumn:
        if (role == Qt::DisplayRole)
            return row.name;
        if (role == RgbTextRole)
            return row.rgbText;
        if (role == LabTextRole)
            return row.labText;
        break;
    case ScoreColumn:
        if (role == Qt::DisplayRole)
            return row.scoreText;
        break;
    default:
        break;
    }
    return QVariant();
}
