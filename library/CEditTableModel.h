#ifndef TINTWISE_LIBRARY_CEDITTABLEMODEL_H
#define TINTWISE_LIBRARY_CEDITTABLEMODEL_H

#include "widgets/CColourEntryModel.h"

class CLibColourTable;

// The table editor's rows over a library table (not owned): one row per
// entry, in the table's order. Renaming or removing an entry through the
// model tells the view about that one row only, so a change costs the same
// on a table of thirty thousand entries as on one of ten. The edits go
// through the model's undo stack (ColourEntryCommands).
class CEditTableModel : public CColourEntryModel
{
    Q_OBJECT

public:
    enum Column { SwatchColumn = 0, NameColumn = 1, RenameColumn = 2, DeleteColumn = 3, ColumnCount = 4 };
    // The swatch's colour as "#rrggbb", for the delegate to paint.
    static constexpr int SwatchColourRole = Qt::UserRole;

    CEditTableModel(CLibColourTable* table, QObject* parent);

    int nameColumn() const override { return NameColumn; }
    int firstColourColumn() const override { return SwatchColumn; }
    int lastColourColumn() const override { return SwatchColumn; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    CLibColourTable* m_table;
};

#endif
