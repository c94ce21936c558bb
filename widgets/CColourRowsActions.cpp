#include "widgets/CColourRowsActions.h"

#include "widgets/CColourCopyActions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

CColourRowsActions::CColourRowsActions(QAbstractItemView* view, RowColour rowColour,
                                       std::function<void(QMenu*, int)> extraMenu)
    : QObject(view), m_view(view), m_rowColour(std::move(rowColour)), m_extraMenu(std::move(extraMenu))
{
    m_copy = new CColourCopyActions(view, [this]() { return colours(); });
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &CColourRowsActions::showMenu);
    m_viewport = view->viewport();
    m_viewport->installEventFilter(this);
}

QVector<int> CColourRowsActions::rowsFor(int row) const
{
    QVector<int> rows;
    if (QItemSelectionModel* selection = m_view->selectionModel()) {
        for (const QModelIndex& index : selection->selectedRows())
            rows.append(index.row());
        if (rows.isEmpty()) {
            // Views that select cells rather than rows.
            for (const QModelIndex& index : selection->selectedIndexes()) {
                if (!rows.contains(index.row()))
                    rows.append(index.row());
            }
        }
    }
    if (row >= 0 && !rows.contains(row))
        rows = {row};
    if (rows.isEmpty() && m_view->currentIndex().isValid())
        rows = {m_view->currentIndex().row()};
    std::sort(rows.begin(), rows.end());
    return rows;
}

QVector<ClipboardColour> CColourRowsActions::colours() const
{
    QVector<ClipboardColour> result;
    for (int row : rowsFor(m_actedRow)) {
        ClipboardColour colour;
        if (m_rowColour(row, &colour))
            result.append(colour);
    }
    return result;
}

void CColourRowsActions::showMenu(const QPoint& position)
{
    const QModelIndex index = m_view->indexAt(position);
    if (!index.isValid())
        return;
    m_actedRow = index.row();
    QMenu menu(m_view);
    m_copy->addTo(&menu);
    if (m_extraMenu)
        m_extraMenu(&menu, m_actedRow);
    menu.exec(m_view->viewport()->mapToGlobal(position));
    m_actedRow = -1;
}

void CColourRowsActions::startDrag()
{
    m_actedRow = m_pressRow;
    const QVector<ClipboardColour> dragged = colours();
    m_actedRow = -1;
    QMimeData* data = colourMimeData(dragged, CColourCopyActions::lastFormat());
    if (!data)
        return;
    auto* drag = new QDrag(m_view);
    drag->setMimeData(data);
    QPixmap swatch(24, 24);
    swatch.fill(qvariant_cast<QColor>(data->colorData()));
    drag->setPixmap(swatch);
    drag->exec(Qt::CopyAction);
}

bool CColourRowsActions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = m_view->indexAt(mouse->pos());
            // In a list that selects, a drag starts on a selected row, so
            // that dragging across unselected rows still selects them.
            const QItemSelectionModel* selection = m_view->selectionModel();
            const bool selects = m_view->selectionMode() != QAbstractItemView::NoSelection && selection;
            const bool draggable = index.isValid() && (!selects || selection->isRowSelected(index.row(), QModelIndex())
                                                       || selection->isSelected(index));
            m_pressRow = mouse->button() == Qt::LeftButton && draggable ? index.row() : -1;
            m_pressPosition = mouse->pos();
        } else if (event->type() == QEvent::MouseMove && m_pressRow >= 0) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->buttons() & Qt::LeftButton)
                && (mouse->pos() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
                startDrag();
                m_pressRow = -1;
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressRow = -1;
        }
    }
    return QObject::eventFilter(watched, event);
}
