#ifndef TINTWISE_DATA_CDATAMODEL_H
#define TINTWISE_DATA_CDATAMODEL_H

#include "colour/ColourMetaTypes.h"
#include "widgets/CColourEntryModel.h"

#include <QStringList>

class CDataColourTable;
class QWidget;

// The table model over the Data page's colour data set: a row per record with
// its swatch colour, name, RGB and L*a*b* texts and the states of its Edit
// and Delete buttons. Every change of the set goes through the model, which
// announces it to the views (reset, row removal or changed cells), and the
// model keeps whether the set has unsaved changes. An edit (add, rename,
// delete) is a step of the model's undo stack, and the set counts as
// modified while the stack is away from where the set was last saved,
// opened or made; a new or opened set starts a new stack.
class CDataModel : public CColourEntryModel
{
    Q_OBJECT

public:
    enum Column {
        SwatchColumn = 0,
        NameColumn = 1,
        RedColumn = 2,
        GreenColumn = 3,
        BlueColumn = 4,
        LColumn = 5,
        AColumn = 6,
        BColumn = 7,
        EditColumn = 8,
        DeleteColumn = 9,
        FillerColumn = 10,
        ColumnCount = 11,
    };

    // page is the model's parent and the parent of the rename dialog.
    CDataModel(CDataColourTable* table, QWidget* page);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Stores a button state (Qt::EditRole on the Edit or Delete column); the
    // only editing there is.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    CDataColourTable* dataSet() const { return m_table; }
    int nameColumn() const override { return NameColumn; }
    int firstColourColumn() const override { return SwatchColumn; }
    int lastColourColumn() const override { return BColumn; }

    // Stores the flag and emits modifiedChanged, also when it did not change:
    // the page rebuilds its Save icon and the title from it. Not modified
    // marks the undo stack clean: the set as saved.
    void setModified(bool modified);
    bool isModified() const { return m_modified; }

    // Changes of the data set, announced to the views. The first two empty
    // the undo stack; the others are undo steps, whose undo the stack's
    // clean state marks as a return to the saved set.
    // Empties the set (entries, file name, header): Untitled leaves a new set
    // (New), NoSet none at all (as at start-up).
    enum class ClearedSet { NoSet, Untitled };
    void clearDataSet(ClearedSet cleared);
    // Puts loaded in place of the set, which goes into loaded.
    void replaceDataSet(CDataColourTable& loaded);
    // Adds a colour and sorts the set by name: a set known to be in order
    // (empty, or sorted by an add and not renamed or replaced since) gets one
    // row inserted, any other is reset.
    void addColour(const QString& name, const RgbColour& colour);
    // False for a row out of range.
    bool renameRecord(int row, const QString& name);
    bool removeRecord(int row);
    // Removes the records at rows (any order) as one step.
    bool removeRecords(const QVector<int>& rows);
    bool recolourRecord(int row, const RgbColour& colour);

public slots:
    // Renames the record through the text input dialog; a changed name marks
    // the set modified.
    void editRecord(const QModelIndex& index);
    // Removes the record at once, without a question.
    void deleteRecord(const QModelIndex& index);

signals:
    void modifiedChanged(bool modified);

protected:
    void afterEdit() override;

private:
    QWidget* m_page = nullptr;
    CDataColourTable* m_table = nullptr;
    QStringList m_headerTexts;
    bool m_modified = false;
    // The set is in the order sort() gives it.
    bool m_sorted = true;
    // Set by the edit under way, which keeps the order sorted.
    bool m_keepsOrder = false;
};

#endif
