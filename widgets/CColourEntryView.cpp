/*
 * Moves the current cell to the name column of its row, leaving the selection alone, before
 * QTableView's own type-ahead runs, since that searches the current cell's column.
 */
#include "widgets/CColourEntryView.h"

#include <QItemSelectionModel>

CColourEntryView::CColourEntryView(int nameColumn, QWidget* parent) : QTableView(parent), m_nameColumn(nameColumn)
{
}

void CColourEntryView::keyboardSearch(const QString& search)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != m_nameColumn && selectionModel())
        selectionModel()->setCurrentIndex(current.sibling(current.row(), m_nameColumn),
                                          QItemSelectionModel::NoUpdate);
    QTableView::keyboardSearch(search);
}
