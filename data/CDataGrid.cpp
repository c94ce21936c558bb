#include "data/CDataGrid.h"

#include "tables/CDataColourTable.h"
#include "widgets/CColourRowsActions.h"
#include "widgets/CColourEntryView.h"
#include "widgets/CColourValueDlg.h"
#include "widgets/CDuplicatesDlg.h"
#include "widgets/CNameColumnFit.h"
#include "widgets/PlainMessages.h"

#include "data/CDataGridDelegate.h"
#include "data/CDataModel.h"
#include "widgets/CColourFilterProxy.h"
#include "widgets/CFilterBox.h"

#include <QAction>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QUndoStack>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

CDataGrid::CDataGrid(CDataModel* model, QWidget* parent) : QScrollArea(parent)
{
    // A frame of its own only; a style sheet would restyle the view and its
    // headers as well.
    setFrameShape(QFrame::NoFrame);

    m_view = new CColourEntryView(CDataModel::NameColumn);
    m_view->setObjectName(QStringLiteral("dataGridView"));
    m_model = model;
    m_proxy = new CColourFilterProxy([model]() -> const CColourTable* { return model->dataSet(); }, this);
    m_proxy->setSourceModel(model);
    using Key = CColourFilterProxy::SortKey;
    m_proxy->setSortKey(CDataModel::SwatchColumn, Key::Hue);
    m_proxy->setSortKey(CDataModel::NameColumn, Key::Name);
    m_proxy->setSortKey(CDataModel::RedColumn, Key::Red);
    m_proxy->setSortKey(CDataModel::GreenColumn, Key::Green);
    m_proxy->setSortKey(CDataModel::BlueColumn, Key::Blue);
    m_proxy->setSortKey(CDataModel::LColumn, Key::Lightness);
    m_proxy->setSortKey(CDataModel::AColumn, Key::A);
    m_proxy->setSortKey(CDataModel::BColumn, Key::B);
    m_view->setModel(m_proxy);
    // A click on a header sorts the rows shown (the set keeps its order);
    // the button and filler columns give the set's order back.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    m_filterBox = new CFilterBox(m_proxy, m_view, this, this);

    // The delegate's cells are the view's: their records are the model's
    // rows behind them.
    m_delegate = new CDataGridDelegate(m_view);
    connect(m_delegate, &CDataGridDelegate::editClicked, model,
            [this](const QModelIndex& index) { m_model->editRecord(m_proxy->mapToSource(index)); });
    connect(m_delegate, &CDataGridDelegate::deleteClicked, model,
            [this](const QModelIndex& index) { m_model->deleteRecord(m_proxy->mapToSource(index)); });
    m_view->setItemDelegate(m_delegate);
    // A record copies (the selected ones a line each) and drags as a colour.
    new CColourRowsActions(
        m_view,
        [this, model](int viewRow, ClipboardColour* colour) {
            const int row = m_proxy->sourceRow(viewRow);
            const CDataColourTable* table = model->dataSet();
            if (!table || row < 0 || row >= table->count())
                return false;
            *colour = ClipboardColour{table->name(row), table->colour(row), table->lab(row)};
            return true;
        },
        [this](QMenu* menu, int) {
            for (QAction* action : qAsConst(m_menuActions)) {
                if (action)
                    menu->addAction(action);
                else
                    menu->addSeparator();
            }
        });
    // The delegate draws the grid lines.
    m_view->setShowGrid(false);

    // Moves without a pressed button reach the delegate, for the hover look.
    m_view->setMouseTracking(true);
    m_view->viewport()->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    const QFontMetrics metrics = m_view->fontMetrics();
    const int w = metrics.horizontalAdvance(QStringLiteral("-000.0000  "));
    const int h = metrics.height();
    m_view->setColumnWidth(CDataModel::SwatchColumn, 4 * h);
    m_view->setColumnWidth(CDataModel::NameColumn, 2 * w);
    for (int column = CDataModel::RedColumn; column <= CDataModel::BColumn; ++column)
        m_view->setColumnWidth(column, w);
    m_view->setColumnWidth(CDataModel::EditColumn, 4 * h);
    m_view->setColumnWidth(CDataModel::DeleteColumn, 4 * h);
    // The names take the width the values leave, at least room for a long
    // name; a narrow window scrolls sideways instead of squeezing them. The
    // filler column has no width of its own left to fill.
    m_view->setColumnHidden(CDataModel::FillerColumn, true);
    new CNameColumnFit(m_view, CDataModel::NameColumn, 2 * w);

    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_filterBox);
    layout->addWidget(m_view);
    createActions();
}

void CDataGrid::setCurrentPick(const CurrentPick& pick)
{
    m_pick = pick;
    m_proxy->setReference(pick.none, pick.lab);
    m_sortByDistance->setEnabled(!pick.none);
}

void CDataGrid::sortSwatchesBy(int key)
{
    m_proxy->setSortKey(CDataModel::SwatchColumn, CColourFilterProxy::SortKey(key));
    m_view->sortByColumn(CDataModel::SwatchColumn, Qt::AscendingOrder);
}

void CDataGrid::createActions()
{
    // The swatch column sorts by hue, or by what the header's menu says.
    using Key = CColourFilterProxy::SortKey;
    QHeaderView* header = m_view->horizontalHeader();
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    const struct
    {
        const char* name;
        QString text;
        Key key;
    } sorts[] = {{"sortByHueAction", tr("Sort Swatches by &Hue"), Key::Hue},
                 {"sortByChromaAction", tr("Sort Swatches by &Chroma"), Key::Chroma},
                 {"sortByDistanceAction", tr("Sort Swatches by &ΔE00 to the Current Pick"), Key::Distance}};
    for (const auto& sort : sorts) {
        auto* action = new QAction(sort.text, header);
        action->setObjectName(QLatin1String(sort.name));
        const int key = int(sort.key);
        connect(action, &QAction::triggered, this, [this, key] { sortSwatchesBy(key); });
        header->addAction(action);
        if (sort.key == Key::Distance)
            m_sortByDistance = action;
    }
    m_sortByDistance->setEnabled(false);

    QUndoStack* stack = m_model->undoStack();
    QAction* undo = stack->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = stack->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    // On the view only: in the filter box Delete and F2 are the box's keys.
    auto* remove = new QAction(tr("&Delete"), this);
    remove->setObjectName(QStringLiteral("deleteAction"));
    remove->setShortcut(QKeySequence::Delete);
    connect(remove, &QAction::triggered, this, &CDataGrid::deleteSelected);
    auto* rename = new QAction(tr("Re&name"), this);
    rename->setObjectName(QStringLiteral("renameAction"));
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    connect(rename, &QAction::triggered, this, &CDataGrid::renameCurrent);
    auto* editValue = new QAction(tr("&Edit Value..."), this);
    editValue->setObjectName(QStringLiteral("editValueAction"));
    editValue->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(editValue, &QAction::triggered, this, &CDataGrid::editCurrentValue);
    for (QAction* action : {remove, rename, editValue}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        m_view->addAction(action);
    }
    auto* duplicates = new QAction(tr("D&uplicates..."), this);
    duplicates->setObjectName(QStringLiteral("duplicatesAction"));
    connect(duplicates, &QAction::triggered, this, &CDataGrid::removeDuplicates);
    // Null stands for a separator.
    m_menuActions = {nullptr, editValue, rename, remove, nullptr, undo, redo, nullptr, duplicates};
}

void CDataGrid::deleteSelected()
{
    QVector<int> rows = m_proxy->sourceRows(m_view->selectionModel()->selection());
    if (rows.isEmpty()) {
        const int current = m_proxy->sourceRow(m_view->currentIndex().row());
        if (current < 0)
            return;
        rows.append(current);
    }
    if (rows.size() > 1
        && !askPlainQuestion(this, tr("Delete the %1 selected records?").arg(QLocale().toString(rows.size()))))
        return;
    // The row after the last one deleted becomes current, so that Delete
    // pressed again goes on down the list.
    const int viewRow = m_view->currentIndex().row();
    m_model->removeRecords(rows);
    const int next = qMin(viewRow, m_proxy->rowCount() - 1);
    if (next >= 0)
        m_view->setCurrentIndex(m_proxy->index(next, CDataModel::NameColumn));
}

void CDataGrid::editCurrentValue()
{
    const int row = m_proxy->sourceRow(m_view->currentIndex().row());
    const CDataColourTable* set = m_model->dataSet();
    if (row < 0 || row >= set->count())
        return;
    CColourValueDlg dialog(this, tr("Colour of %1").arg(set->name(row)), set->colour(row), m_pick);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const RgbColour colour = dialog.colour();
    const RgbColour old = set->colour(row);
    if (colour.r != old.r || colour.g != old.g || colour.b != old.b)
        m_model->recolourRecord(row, colour);
}

void CDataGrid::removeDuplicates()
{
    CDuplicatesDlg dialog(this, *m_model->dataSet());
    if (dialog.exec() == QDialog::Accepted)
        m_model->removeRecords(dialog.rowsToRemove());
}

void CDataGrid::renameCurrent()
{
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        m_model->editRecord(m_proxy->mapToSource(current));
}

bool CDataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The delegate hears of mouse moves over cells only; leaving the grid
    // would keep a button drawn hovered.
    if (watched == m_view->viewport() && event->type() == QEvent::Leave)
        m_delegate->releaseButtons(m_view->model());
    return QScrollArea::eventFilter(watched, event);
}
