#ifndef TINTWISE_LIBRARY_CDLGEDITTABLE_H
#define TINTWISE_LIBRARY_CDLGEDITTABLE_H

#include "widgets/HelpRoute.h"

#include <QDialog>
#include <QString>

class CColourFilterProxy;
class CEditTableModel;
class CFilterBox;
class CLibColourTable;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// The table editor: the table's notes (its comment lines, shown without their
// '#') as plain text, and its entries, each with a swatch, the name and
// buttons to rename and delete it. OK sorts the entries and writes the table
// to path when anything changed; when that write fails (the save has said
// why) the editor stays open with the edits. Cancel asks before it drops
// changes. Entries cannot be added or recoloured here.
//
// The entries are a model under a view with a delegate, and a rename or a
// delete touches only its row, so even very large tables edit at once.
//
// A filter box above the entries (Ctrl+F) narrows them by name, hex or
// closeness to a colour; the row numbers below are the table's own.
//
// Object names for tests: "notesEdit", "filterBox", "entryView", "helpButton",
// "okButton", "cancelButton".
class CDlgEditTable : public QDialog
{
    Q_OBJECT

public:
    // table is loaded and sorted by the caller, who owns it; name is shown in
    // the heading.
    // Help and F1 open help at the editor's page.
    CDlgEditTable(QWidget* parent, const QString& name, const QString& path, CLibColourTable* table,
                  const HelpRoute& help = HelpRoute());

    bool tableChanged() const { return m_changed; }

    // Renames the entry in row item to newName (commas made semicolons);
    // refuses, with a message, a name the file cannot hold. True when the
    // name changed.
    bool renameEntry(int item, const QString& newName);

public slots:
    // Asks for the new name of the entry in row item.
    void itemRename(int item);
    // Deletes the entry in row item, without a question.
    void itemDelete(int item);

private slots:
    void displayHelp();
    void accept() override;
    void reject() override;

private:
    void fillNotes();
    // The notes as the table's header: every line "#" and the line trimmed,
    // each ended by a line break.
    QString notesHeader() const;
    void setUpEntryView();

    bool m_changed = false;
    QString m_path;
    QPlainTextEdit* m_notesEdit = nullptr;
    QTableView* m_entryView = nullptr;
    CEditTableModel* m_model = nullptr;
    CColourFilterProxy* m_proxy = nullptr;
    CFilterBox* m_filterBox = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    CLibColourTable* m_table = nullptr;
    HelpRoute m_help;
};

#endif
