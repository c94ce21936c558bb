#ifndef TINTWISE_SAMPLE_CMATCHRESULTSTABLE_H
#define TINTWISE_SAMPLE_CMATCHRESULTSTABLE_H

#include "colour/MatchScoring.h"

#include <QTableView>
#include <QVector>

class CMatchResultDelegate;
class CMatchResultsModel;

// The match results at the bottom of the Sample and Match page's left panel:
// a view over CMatchResultsModel, painted by CMatchResultDelegate, three
// columns (swatch, entry, score) without headers. One row is selected (the
// best after each match, or the one clicked), and its details are offered by
// currentResultChanged; each row's tool tip tells how it differs from the
// sample. The list's own tool tip explains the four bands once the first row
// has been shown. A
// row's context menu copies its colour (Copy, Copy As), and a row dragged out
// of the list carries it as a colour.
class CMatchResultsTable : public QTableView
{
    Q_OBJECT

public:
    explicit CMatchResultsTable(QWidget* parent = nullptr);

    // Shows listed, the ranked rows a match of sample lists, with RGB values
    // in rgbFormat ("Colour/rgbFormat") and scores in units; tableNames, when
    // given, names each row's table. The first row is selected.
    void showResults(const QVector<MatchResult>& listed, const LabColour& sample, int rgbFormat, MatchUnits units,
                     const QStringList& tableNames = QStringList());
    // Removes every row; the tool tip stays.
    void clearResults();

    int rowCount() const;
    // The selected row, or -1.
    int currentResult() const;
    const QVector<MatchResult>& listed() const { return m_listed; }

signals:
    // Another row is selected (its index in listed()), or none (-1).
    void currentResultChanged(int row);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitRowsToFont();

    // The rows shown, for copying and dragging them.
    QVector<MatchResult> m_listed;
    CMatchResultsModel* m_model = nullptr;
    CMatchResultDelegate* m_delegate = nullptr;
};

#endif
