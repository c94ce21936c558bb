#include "data/charts/CChartTernary.h"

#include "data/charts/CChartPoints.h"

#include <QLocale>

CChartTernary::CChartTernary(CChartPoints* points, QItemSelectionModel* selection, QWidget* parent)
    : CColourChartView(points, selection, parent)
{
    setAccessibleName(tr("Ternary chart of the data set (Maxwell triangle)"));
}

QString CChartTernary::recordText(int row) const
{
    const QString text = CColourChartView::recordText(row);
    const ChartScene shown = scene();
    TernaryProportions p;
    if (text.isEmpty() || !ternaryProportions(shown.points->at(row).rgb, &p))
        return text;
    const QLocale locale;
    return text + tr("<br>r : g : b = %1 % : %2 % : %3 %")
                      .arg(locale.toString(100.0 * p.red, 'f', 1), locale.toString(100.0 * p.green, 'f', 1),
                           locale.toString(100.0 * p.blue, 'f', 1));
}

void CChartTernary::renderFrame(QImage* image)
{
    m_painter.setFont(font());
    m_painter.renderRaster(image, scene());
}

void CChartTernary::paintVector(QPainter* painter, const QSizeF& size)
{
    m_painter.setFont(font());
    m_painter.paintVector(painter, size, scene());
}
