#include "data/CDataGrid.h"

#include "tables/CDataColourTable.h"
#include "widgets/CColourRowsActions.h"

#include "data/CDataGridDelegate.h"
#include "widgets/CCellButtonDoubleClicks.h"
#include "data/CDataModel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

CDataGrid::CDataGrid(CDataModel* model, QWidget* parent) : QScrollArea(parent)
{
    // A frame of its own only; a style sheet would restyle the view and its
    // headers as well.
    setFrameShape(QFrame::NoFrame);

    m_view = new QTableView;
    m_view->setObjectName(QStringLiteral("dataGridView"));
    m_view->setModel(model);

    m_delegate = new CDataGridDelegate(this);
    connect(m_delegate, &CDataGridDelegate::editRecordSignal, model, &CDataModel::editRecord);
    connect(m_delegate, &CDataGridDelegate::deleteRecordSignal, model, &CDataModel::deleteRecord);
    m_view->setItemDelegate(m_delegate);
    new CCellButtonDoubleClicks(m_view, {CDataModel::EditColumn, CDataModel::DeleteColumn});
    // A record copies (the selected ones a line each) and drags as a colour.
    new CColourRowsActions(m_view, [model](int row, ClipboardColour* colour) {
        const CDataColourTable* table = model->dataSet();
        if (!table || row < 0 || row >= table->count())
            return false;
        const ColourEntry* entry = table->entry(row);
        *colour = ClipboardColour{entry->name, entry->colour, entry->lab};
        return true;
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
    m_view->horizontalHeader()->setSectionResizeMode(CDataModel::NameColumn, QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionResizeMode(CDataModel::FillerColumn, QHeaderView::Stretch);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
}

bool CDataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The delegate hears of mouse moves over cells only; leaving the grid
    // would keep a button drawn hovered.
    if (watched == m_view->viewport() && event->type() == QEvent::Leave)
        m_delegate->releaseButtons(m_view->model());
    return QScrollArea::eventFilter(watched, event);
}
