#ifndef TINTWISE_DATA_CHARTS_CCHARTTERNARY_H
#define TINTWISE_DATA_CHARTS_CCHARTTERNARY_H

#include "charts/TernaryChartPainter.h"
#include "data/charts/CColourChartView.h"

// The ternary chart of a data set: each record by its r : g : b proportions
// in Maxwell's triangle.
class CChartTernary : public CColourChartView
{
    Q_OBJECT

public:
    CChartTernary(CChartPoints* points, QItemSelectionModel* selection, QWidget* parent);

    // The record's values and its proportions.
    QString recordText(int row) const override;

protected:
    void renderFrame(QImage* image) override;
    void paintVector(QPainter* painter, const QSizeF& size) override;
    const QVector<ScreenPoint>& drawnPoints() const override { return m_painter.screenPoints(); }
    double drawnRadius() const override { return m_painter.pointRadius(); }

private:
    TernaryChartPainter m_painter;
};

#endif
