#ifndef TINTWISE_LIBRARY_CEDITTABLEMODEL_H
#define TINTWISE_LIBRARY_CEDITTABLEMODEL_H

#include "widgets/CColourEntryModel.h"
#include "widgets/CurrentPick.h"

class CLibColourTable;

// The table editor's rows over a library table (not owned): one row per
// entry, in the table's order, with its swatch, name, hex, R G B (0-255),
// L*a*b*, chroma and CIEDE2000 to the Sample page's pick (empty with no
// pick). Renaming or removing an entry through the model tells the view
// about that one row only, so a change costs the same on a table of thirty
// thousand entries as on one of ten. The edits go through the model's undo
// stack (ColourEntryCommands).
class CEditTableModel : public CColourEntryModel
{
    Q_OBJECT

public:
    enum Column {
        SwatchColumn = 0,
        NameColumn = 1,
        HexColumn = 2,
        RedColumn = 3,
        GreenColumn = 4,
        BlueColumn = 5,
        LColumn = 6,
        AColumn = 7,
        BColumn = 8,
        ChromaColumn = 9,
        DistanceColumn = 10,
        RenameColumn = 11,
        DeleteColumn = 12,
        ColumnCount = 13
    };
    // The swatch's colour as "#rrggbb", for the delegate to paint.
    static constexpr int SwatchColourRole = Qt::UserRole;

    CEditTableModel(CLibColourTable* table, QObject* parent);

    int nameColumn() const override { return NameColumn; }
    int firstColourColumn() const override { return SwatchColumn; }
    int lastColourColumn() const override { return DistanceColumn; }

    // The pick the distance column measures from.
    void setCurrentPick(const CurrentPick& pick);
    const CurrentPick& currentPick() const { return m_pick; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    CLibColourTable* m_table;
    CurrentPick m_pick;
};

#endif
