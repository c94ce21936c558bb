#include "data/charts/CColourChartView.h"

#include "colour/ColourFormat.h"
#include "data/CDataModel.h"
#include "data/charts/CChartPoints.h"

#include <QAbstractProxyModel>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QToolTip>

#include <algorithm>

namespace {

// A press that moves less than this is a click, not a drag.
constexpr int clickSlop = 4;

// The grid's rows may be a filtered view of the records: its selection then
// holds the view's rows, which are mapped to the records' rows and back.
const QAbstractProxyModel* rowProxy(const QItemSelectionModel* selection)
{
    return selection ? qobject_cast<const QAbstractProxyModel*>(selection->model()) : nullptr;
}

} // namespace

CColourChartView::CColourChartView(CChartPoints* points, QItemSelectionModel* selection, QWidget* parent)
    : QWidget(parent), m_points(points), m_selection(selection)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(240, 200);
    connect(points, &CChartPoints::changed, this, [this] {
        // Rows removed or inserted move the selection's rows as well.
        selectionChanged();
    });
    if (m_selection)
        connect(m_selection, &QItemSelectionModel::selectionChanged, this, &CColourChartView::selectionChanged);
    if (const QAbstractProxyModel* proxy = rowProxy(m_selection)) {
        // A new filter renumbers the view's rows without a new selection.
        connect(proxy, &QAbstractItemModel::layoutChanged, this, &CColourChartView::selectionChanged);
        connect(proxy, &QAbstractItemModel::modelReset, this, &CColourChartView::selectionChanged);
        connect(proxy, &QAbstractItemModel::rowsRemoved, this, &CColourChartView::selectionChanged);
        connect(proxy, &QAbstractItemModel::rowsInserted, this, &CColourChartView::selectionChanged);
    }
    selectionChanged();
}

void CColourChartView::setCurrentPick(const RgbColour& srgb, const LabColour& lab)
{
    m_hasPick = true;
    m_pickRgb = srgb;
    m_pickLab = lab;
    if (m_pickShown)
        invalidate();
}

void CColourChartView::clearCurrentPick()
{
    m_hasPick = false;
    invalidate();
}

void CColourChartView::setPickShown(bool shown)
{
    m_pickShown = shown;
    invalidate();
}

ChartScene CColourChartView::scene() const
{
    ChartScene scene;
    scene.points = &m_points->points();
    scene.selectedRows = m_selectedRows;
    scene.hasPick = m_hasPick && m_pickShown;
    scene.pickRgb = m_pickRgb;
    scene.pickLab = m_pickLab;
    return scene;
}

void CColourChartView::selectionChanged()
{
    m_selectedRows.clear();
    if (m_selection) {
        // Ranges, not selectedRows(): a cell chosen in the grid selects its
        // record as well.
        const int count = m_points->points().size();
        const QAbstractProxyModel* proxy = rowProxy(m_selection);
        for (const QItemSelectionRange& range : m_selection->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                const int record = proxy ? proxy->mapToSource(proxy->index(row, 0)).row() : row;
                if (record >= 0 && record < count)
                    m_selectedRows.append(record);
            }
        }
        std::sort(m_selectedRows.begin(), m_selectedRows.end());
        m_selectedRows.erase(std::unique(m_selectedRows.begin(), m_selectedRows.end()), m_selectedRows.end());
    }
    invalidate();
}

void CColourChartView::invalidate()
{
    m_frameValid = false;
    update();
}

QImage CColourChartView::toImage(const QSize& size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    renderFrame(&image);
    // The hit test belongs to the frame on the screen.
    invalidate();
    return image;
}

bool CColourChartView::writeSvg(QIODevice* device, const QSize& size)
{
    QSvgGenerator generator;
    generator.setOutputDevice(device);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(accessibleName());
    {
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        paintVector(&painter, QSizeF(size));
    }
    invalidate();
    return true;
}

void CColourChartView::print(QPrinter* printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    // The picture as the screen shows it, scaled to the page.
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QSizeF size = QSizeF(this->size()).isEmpty() ? QSizeF(800, 600) : QSizeF(this->size());
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.scale(scale, scale);
    paintVector(&painter, size);
    painter.end();
    invalidate();
}

int CColourChartView::recordAt(const QPoint& position) const
{
    return frontPointAt(drawnPoints(), QPointF(position), drawnRadius() + 2.0);
}

QString CColourChartView::recordText(int row) const
{
    const QVector<ChartPoint>& points = m_points->points();
    if (row < 0 || row >= points.size())
        return QString();
    const ChartPoint& point = points.at(row);
    const ColourComponentTexts rgb = formatRgbComponents(point.rgb, 4, true, 0);
    const ColourComponentTexts lab = formatLabValues(point.lab, 2);
    return tr("<b>%1</b><br>R:%2, G:%3, B:%4<br>L:%5, a:%6, b:%7")
        .arg(point.name.toHtmlEscaped(), rgb.first, rgb.second, rgb.third, lab.first, lab.second, lab.third);
}

void CColourChartView::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (!m_frameValid || m_frame.size() != size() * ratio) {
        m_frame = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_frame.setDevicePixelRatio(ratio);
        renderFrame(&m_frame);
        m_frameValid = true;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
}

void CColourChartView::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->pos();
    m_pressMayClick = event->button() == Qt::LeftButton;
    QToolTip::hideText();
}

void CColourChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressMayClick && (event->pos() - m_pressPosition).manhattanLength() > clickSlop)
        m_pressMayClick = false;
    if (event->buttons() == Qt::NoButton)
        showRecordTip(event->pos());
}

void CColourChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressMayClick)
        return;
    m_pressMayClick = false;
    const int row = recordAt(event->pos());
    if (row < 0 || !m_selection)
        return;
    const QAbstractProxyModel* proxy = rowProxy(m_selection);
    const QModelIndex index = proxy ? proxy->mapFromSource(proxy->sourceModel()->index(row, CDataModel::NameColumn))
                                    : m_selection->model()->index(row, CDataModel::NameColumn);
    // A record the grid's filter hides is not selected there.
    if (!index.isValid())
        return;
    // Ctrl adds or removes the record, as in the grid.
    const QItemSelectionModel::SelectionFlags flags =
        (event->modifiers() & Qt::ControlModifier) ? QItemSelectionModel::Toggle | QItemSelectionModel::Rows
                                                   : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    m_selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_selection->select(index, flags);
    emit recordClicked(row);
}

void CColourChartView::leaveEvent(QEvent* event)
{
    m_hoverRow = -1;
    QToolTip::hideText();
    QWidget::leaveEvent(event);
}

void CColourChartView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        invalidate();
    QWidget::changeEvent(event);
}

void CColourChartView::showRecordTip(const QPoint& position)
{
    const int row = recordAt(position);
    if (row == m_hoverRow && row >= 0)
        return;
    m_hoverRow = row;
    if (row < 0) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(mapToGlobal(position), recordText(row), this);
}
