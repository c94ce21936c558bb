#ifndef TINTWISE_WIDGETS_CDUPLICATESDLG_H
#define TINTWISE_WIDGETS_CDUPLICATESDLG_H

#include "tables/TableDuplicates.h"

#include <QDialog>
#include <QList>
#include <QVector>

class QStandardItemModel;
class QTableView;
class CColourTable;

// Lists the entries of a table that repeat an earlier one
// (findDuplicateEntries): each with its swatch, name and hex, the entry it
// repeats and why. Every listed entry starts checked; Remove takes the
// checked ones (rowsToRemove(), the table's rows), which the caller removes
// as one step. With nothing to list it says so and has only Close.
//
// Object names: "duplicateView", "removeButton", "cancelButton", "summaryLabel".
class CDuplicatesDlg : public QDialog
{
    Q_OBJECT

public:
    CDuplicatesDlg(QWidget* parent, const CColourTable& table);

    int duplicateCount() const { return m_duplicates.size(); }
    QVector<int> rowsToRemove() const;

private:
    QVector<DuplicateEntry> m_duplicates;
    QStandardItemModel* m_model = nullptr;
    QTableView* m_view = nullptr;
};

#endif
