#ifndef TINTWISE_LIBRARY_CDLGEDITTABLE_H
#define TINTWISE_LIBRARY_CDLGEDITTABLE_H

#include "widgets/CurrentPick.h"
#include "widgets/HelpRoute.h"

#include <QDialog>
#include <QString>

class CAppSettings;
class CColourFilterProxy;
class CEditTableModel;
class CFilterBox;
class CLibColourTable;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// The table editor: the table's notes (its comment lines, shown without their
// '#') as plain text, and its entries, each with a swatch, the name and
// buttons to rename and delete it. OK sorts the entries and writes the table
// to path when anything changed; when that write fails (the save has said
// why) the editor stays open with the edits. Cancel asks before it drops
// changes. A file changed on disk since it was read is not written over
// unasked: OK offers to reload it (the edits dropped), overwrite it, or
// cancel.
//
// Every edit (a rename, a delete of one or many entries, the notes) is a
// step of the model's undo stack (Ctrl+Z, Ctrl+Shift+Z); the table counts as
// changed while the stack is away from where it started, so edits undone
// again write nothing. In the list Delete removes the selected entries (one
// step, asked first when more than one), F2 renames the current one, Enter
// edits its value (CColourValueDlg), and typing a name's first letters goes
// to it. Add asks for a name and a value; Duplicates lists the entries that
// repeat another (CDuplicatesDlg) and removes those chosen, as one step.
//
// The entries are a model under a view with a delegate, and a rename or a
// delete touches only its row, so even very large tables edit at once.
//
// A filter box above the entries (Ctrl+F) narrows them by name, hex or
// closeness to a colour; the row numbers below are the table's own.
//
// Object names for tests: "notesEdit", "filterBox", "entryView", "helpButton",
// "okButton", "cancelButton"; the actions "undoAction", "redoAction",
// "deleteAction", "renameAction", "editValueAction", "addAction"; the button
// "addButton", "duplicatesButton".
class CDlgEditTable : public QDialog
{
    Q_OBJECT

public:
    // table is loaded and sorted by the caller, who owns it; name is shown in
    // the heading.
    // Help and F1 open help at the editor's page.
    // pick, the Sample page's, is offered as a value to use.
    // With settings, the editor opens at the size it last had and keeps its
    // size there when it closes.
    CDlgEditTable(QWidget* parent, const QString& name, const QString& path, CLibColourTable* table,
                  const HelpRoute& help = HelpRoute(), const CurrentPick& pick = CurrentPick(),
                  CAppSettings* settings = nullptr);

    // The table differs from what was read (and, after OK, was written).
    bool tableChanged() const;
    CEditTableModel* model() const { return m_model; }

    // Renames the entry in row item to newName (commas made semicolons);
    // refuses, with a message, a name the file cannot hold. True when the
    // name changed.
    bool renameEntry(int item, const QString& newName);

public slots:
    // Closes with result, keeping the editor's size in the settings.
    void done(int result) override;
    // Asks for the new name of the entry in row item.
    void itemRename(int item);
    // Deletes the entry in row item, without a question.
    void itemDelete(int item);
    // Deletes the entries selected in the list, asking first when they are
    // more than one.
    void deleteSelected();
    // Renames the entry of the list's current row.
    void renameCurrent();
    // Asks for a new value of the entry in row item.
    void editValue(int item);
    void editCurrentValue();
    // Asks for a name and a value and adds the entry at its place by name.
    void addEntry();
    // Lists the entries that repeat another and removes those chosen.
    void removeDuplicates();

private slots:
    void displayHelp();
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillNotes();
    void createActions();
    // Reads the file again in place of the edits; false (said why) when it
    // cannot be read, and the edits stay.
    bool reloadTable();
    // The notes typed since the last step become one (merged while typing
    // goes on).
    void notesTyped();
    void applyNotes(const QString& text);
    // A notes step is among those done: the notes are written as typed.
    bool notesEdited() const;
    // The notes as the table's header: every line "#" and the line trimmed,
    // each ended by a line break.
    QString notesHeader() const;
    void setUpEntryView();

    // Cancelled: whatever the stack holds is dropped.
    bool m_discarded = false;
    bool m_applyingNotes = false;
    QString m_lastNotes;
    QString m_path;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_renameAction = nullptr;
    QAction* m_editValueAction = nullptr;
    QAction* m_addAction = nullptr;
    QAction* m_duplicatesAction = nullptr;
    QPushButton* m_duplicatesButton = nullptr;
    CurrentPick m_pick;
    CAppSettings* m_settings = nullptr;
    QPlainTextEdit* m_notesEdit = nullptr;
    QTableView* m_entryView = nullptr;
    CEditTableModel* m_model = nullptr;
    CColourFilterProxy* m_proxy = nullptr;
    CFilterBox* m_filterBox = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    CLibColourTable* m_table = nullptr;
    HelpRoute m_help;
};

#endif
