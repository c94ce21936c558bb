#ifndef TINTWISE_SAMPLE_CMATCHRESULTSTABLE_H
#define TINTWISE_SAMPLE_CMATCHRESULTSTABLE_H

#include "colour/MatchScoring.h"

#include <QTableView>
#include <QVector>

class CMatchResultDelegate;
class CMatchResultsModel;

// The match results at the bottom of the Sample and Match page's left panel:
// a view over CMatchResultsModel, painted by CMatchResultDelegate, three
// columns (swatch, entry, score) without headers, selection or focus. Its
// tool tip explains the four bands once the first row has been shown. A
// row's context menu copies its colour (Copy, Copy As), and a row dragged out
// of the list carries it as a colour.
class CMatchResultsTable : public QTableView
{
    Q_OBJECT

public:
    explicit CMatchResultsTable(QWidget* parent = nullptr);

    // Shows listed, the ranked rows a match lists, with RGB values in
    // rgbFormat ("Colour/rgbFormat") and scores in units.
    void showResults(const QVector<MatchResult>& listed, int rgbFormat, MatchUnits units);
    // Removes every row; the tool tip stays.
    void clearResults();

    int rowCount() const;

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
