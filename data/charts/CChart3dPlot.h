#ifndef TINTWISE_DATA_CHARTS_CCHART3DPLOT_H
#define TINTWISE_DATA_CHARTS_CCHART3DPLOT_H

#include "charts/LabPlotPainter.h"
#include "charts/LabView.h"
#include "data/charts/CColourChartView.h"

#include <QList>

class QAction;

// The 3D plot of a data set in CIE L*a*b*. Dragging turns it, the wheel
// zooms, the middle button or Shift with a drag pans; its actions give the
// starting view, the three straight views and the gamut's outline.
//
// Object names of the actions: "actionPlotResetView", "actionPlotTopView",
// "actionPlotFrontView", "actionPlotSideView", "actionPlotShowGamut".
class CChart3dPlot : public CColourChartView
{
    Q_OBJECT

public:
    CChart3dPlot(CChartPoints* points, QItemSelectionModel* selection, QWidget* parent);

    const LabView& view() const { return m_view; }
    void setView(const LabView& view);
    void showPreset(LabViewPreset preset);
    void setShowGamut(bool show);
    bool showGamut() const { return m_painter.showGamut(); }

    // Reset, Top, Front, Side, then the gamut's toggle.
    const QList<QAction*>& viewActions() const { return m_actions; }

protected:
    void renderFrame(QImage* image) override;
    void paintVector(QPainter* painter, const QSizeF& size) override;
    const QVector<ScreenPoint>& drawnPoints() const override { return m_painter.screenPoints(); }
    double drawnRadius() const override { return m_painter.pointRadius(); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QAction* addViewAction(const QString& text, const char* objectName, const QString& toolTip);

    LabPlotPainter m_painter;
    LabView m_view;
    QList<QAction*> m_actions;
    enum class Drag { None, Turn, Pan } m_drag = Drag::None;
    QPoint m_lastPosition;
};

#endif
