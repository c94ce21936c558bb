#ifndef TINTWISE_DATA_CHARTS_CCHARTPAGE_H
#define TINTWISE_DATA_CHARTS_CCHARTPAGE_H

#include <QList>
#include <QString>
#include <QWidget>

class CColourChartView;
class QAction;

// A chart's tab on the Data page: a row of commands above the chart, the
// chart's own (its views) first, then those of every chart, which this page
// performs: show the current pick, export as PNG or SVG, print, copy.
//
// Object names: "actionChartShowPick", "actionChartExport",
// "actionChartPrint", "actionChartCopy".
class CChartPage : public QWidget
{
    Q_OBJECT

public:
    CChartPage(CColourChartView* chart, const QList<QAction*>& chartActions, QWidget* parent);

    CColourChartView* chart() const { return m_chart; }

    // Writes the chart to fileName: SVG for a name ending in ".svg", else
    // PNG. Reports a failure in a message box; false then.
    bool exportTo(const QString& fileName);
    // Asks for a file name and exports there.
    void exportChart();
    void printChart();
    void copyChart();

private:
    CColourChartView* m_chart;
    QString m_exportFolder;
};

#endif
