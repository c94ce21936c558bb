#include "data/charts/CChart3dPlot.h"

#include <QAction>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

// Degrees per pixel dragged.
constexpr double turnRate = 0.5;

} // namespace

CChart3dPlot::CChart3dPlot(CChartPoints* points, QItemSelectionModel* selection, QWidget* parent)
    : CColourChartView(points, selection, parent), m_view(labViewPreset(LabViewPreset::Reset))
{
    setAccessibleName(tr("3D plot of the data set in CIE L*a*b*"));
    setToolTip(QString());
    m_painter.setFont(font());

    QAction* reset = addViewAction(tr("Reset View"), "actionPlotResetView", tr("Back to the starting view"));
    connect(reset, &QAction::triggered, this, [this] { showPreset(LabViewPreset::Reset); });
    QAction* top = addViewAction(tr("Top"), "actionPlotTopView", tr("Look down on the a*b* plane"));
    connect(top, &QAction::triggered, this, [this] { showPreset(LabViewPreset::Top); });
    QAction* front = addViewAction(tr("Front"), "actionPlotFrontView", tr("a* across, L* upward"));
    connect(front, &QAction::triggered, this, [this] { showPreset(LabViewPreset::Front); });
    QAction* side = addViewAction(tr("Side"), "actionPlotSideView", tr("b* across, L* upward"));
    connect(side, &QAction::triggered, this, [this] { showPreset(LabViewPreset::Side); });
    QAction* gamut = addViewAction(tr("sRGB Gamut"), "actionPlotShowGamut",
                                   tr("Show the edge of the sRGB gamut as a wireframe"));
    gamut->setCheckable(true);
    gamut->setChecked(m_painter.showGamut());
    connect(gamut, &QAction::toggled, this, &CChart3dPlot::setShowGamut);
}

QAction* CChart3dPlot::addViewAction(const QString& text, const char* objectName, const QString& toolTip)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(objectName));
    action->setToolTip(toolTip);
    m_actions.append(action);
    return action;
}

void CChart3dPlot::setView(const LabView& view)
{
    m_view = boundedLabView(view);
    invalidate();
}

void CChart3dPlot::showPreset(LabViewPreset preset)
{
    setView(labViewPreset(preset));
}

void CChart3dPlot::setShowGamut(bool show)
{
    m_painter.setShowGamut(show);
    invalidate();
}

void CChart3dPlot::renderFrame(QImage* image)
{
    m_painter.setFont(font());
    m_painter.renderRaster(image, m_view, scene());
}

void CChart3dPlot::paintVector(QPainter* painter, const QSizeF& size)
{
    m_painter.setFont(font());
    m_painter.paintVector(painter, size, m_view, scene());
}

void CChart3dPlot::mousePressEvent(QMouseEvent* event)
{
    CColourChartView::mousePressEvent(event);
    m_lastPosition = event->pos();
    if (event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)))
        m_drag = Drag::Pan;
    else if (event->button() == Qt::LeftButton)
        m_drag = Drag::Turn;
}

void CChart3dPlot::mouseMoveEvent(QMouseEvent* event)
{
    CColourChartView::mouseMoveEvent(event);
    if (m_drag == Drag::None || pressMayClick())
        return;
    const QPoint delta = event->pos() - m_lastPosition;
    m_lastPosition = event->pos();
    LabView view = m_view;
    if (m_drag == Drag::Pan) {
        view.pan += QPointF(delta);
    } else {
        // Dragging right turns the near side right; dragging down tilts the
        // top towards the viewer.
        view.yaw -= delta.x() * turnRate;
        view.pitch += delta.y() * turnRate;
    }
    setView(view);
}

void CChart3dPlot::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag = Drag::None;
    CColourChartView::mouseReleaseEvent(event);
}

void CChart3dPlot::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0.0)
        return;
    LabView view = m_view;
    view.zoom *= std::pow(1.2, steps);
    setView(view);
    event->accept();
}
