#include "sample/CMatchResultsTable.h"

#include "widgets/CColourRowsActions.h"

#include "sample/CMatchResultDelegate.h"
#include "sample/CMatchResultsModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>

CMatchResultsTable::CMatchResultsTable(QWidget* parent)
    : QTableView(parent)
    , m_model(new CMatchResultsModel(this))
    , m_delegate(new CMatchResultDelegate(this))
{
    setObjectName(QStringLiteral("resultsTable"));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setToolTip(QString());
    // One row at a time, chosen by a click, then by the arrow keys.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFocusPolicy(Qt::ClickFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The delegate draws the lines between cells: the view's own grid, drawn
    // as lines by the raster engine, cost more than all the rest of a repaint.
    setShowGrid(false);
    // A row copies and drags as its library colour.
    new CColourRowsActions(this, [this](int row, ClipboardColour* colour) {
        if (row < 0 || row >= m_listed.size())
            return false;
        const MatchResult& result = m_listed.at(row);
        *colour = ClipboardColour{result.name, result.colour, result.lab};
        return true;
    });

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentResultChanged(current.isValid() ? current.row() : -1); });

    QHeaderView* horizontal = horizontalHeader();
    horizontal->setSectionResizeMode(QHeaderView::Stretch);
    horizontal->setSectionResizeMode(CMatchResultsModel::SwatchColumn, QHeaderView::Fixed);
    horizontal->resizeSection(CMatchResultsModel::SwatchColumn, 34);
    horizontal->hide();
    verticalHeader()->hide();
    fitRowsToFont();

    // The entry and score columns share the width: leave the entry column
    // room for a typical L*a*b* line beside a vertical scroll bar.
    const QMargins padding = CMatchResultDelegate::padding();
    const int valuesWidth = fontMetrics().horizontalAdvance(QStringLiteral("L:00.00, a:-00.00, b:-00.00"));
    setMinimumWidth(34 + 2 * (valuesWidth + padding.left() + padding.right()) + 2 * frameWidth()
                    + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// Rows of one fixed height: the view places any number of them without
// asking the delegate about each.
void CMatchResultsTable::fitRowsToFont()
{
    QHeaderView* vertical = verticalHeader();
    vertical->setMinimumSectionSize(0);
    vertical->setDefaultSectionSize(CMatchResultDelegate::rowHeight(font()));
    vertical->setSectionResizeMode(QHeaderView::Fixed);
}

void CMatchResultsTable::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

void CMatchResultsTable::showResults(const QVector<MatchResult>& listed, const LabColour& sample, int rgbFormat,
                                     MatchUnits units, const QStringList& tableNames)
{
    m_listed = listed;
    m_model->setResults(listed, sample, rgbFormat, units, tableNames);
    if (listed.isEmpty()) {
        emit currentResultChanged(-1);
        return;
    }
    // The best match is the one detailed until another is chosen; a reset of
    // the model reports no change of row, so it is said here.
    selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit currentResultChanged(0);
    setToolTip(tr("Interpretation of results:<ul><li style='margin-bottom:5px;'>%1</li><li "
                  "style='margin-bottom:5px;'>%2</li><li style='margin-bottom:5px;'>%3</li><li "
                  "style='margin-bottom:5px;'>%4</li></ul>")
                   .arg(matchBandLongText(MatchBand::Identical), matchBandLongText(MatchBand::Similar),
                        matchBandLongText(MatchBand::Noticeable), matchBandLongText(MatchBand::Significant)));
}

void CMatchResultsTable::clearResults()
{
    m_model->clear();
    m_listed.clear();
    emit currentResultChanged(-1);
}

int CMatchResultsTable::currentResult() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int CMatchResultsTable::rowCount() const
{
    return m_model->rowCount();
}
