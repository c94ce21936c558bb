#include "widgets/CNameColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

CNameColumnFit::CNameColumnFit(QTableView* view, int nameColumn, int minimumWidth)
    : QObject(view), m_view(view), m_column(nameColumn), m_minimum(minimumWidth)
{
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(nameColumn, QHeaderView::Interactive);
    header->setStretchLastSection(false);
    m_viewport = view->viewport();
    m_viewport->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int) {
        if (section == m_column && !m_fitting)
            m_userWidth = true;
    });
    fit();
}

void CNameColumnFit::fit()
{
    if (m_userWidth)
        return;
    const QHeaderView* header = m_view->horizontalHeader();
    int others = 0;
    for (int section = 0; section < header->count(); ++section) {
        if (section != m_column && !header->isSectionHidden(section))
            others += header->sectionSize(section);
    }
    const int width = qMax(m_minimum, m_view->viewport()->width() - others);
    m_fitting = true;
    m_view->setColumnWidth(m_column, width);
    m_fitting = false;
}

bool CNameColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_viewport)
        fit();
    return QObject::eventFilter(watched, event);
}
