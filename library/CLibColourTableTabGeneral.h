#ifndef TINTWISE_LIBRARY_CLIBCOLOURTABLETABGENERAL_H
#define TINTWISE_LIBRARY_CLIBCOLOURTABLETABGENERAL_H

#include "widgets/CurrentPick.h"
#include "library/CLibColourTableTabBase.h"

#include <functional>

class QComboBox;
class QPushButton;

// The Maintenance tab: New creates an empty table; Edit opens the chosen one
// in the table editor; Copy, Rename and Delete work on its file. Every name
// typed is checked by tableNameRefusal and made a path by libraryTablePath,
// so nothing is written, moved or hidden outside the library folder; no
// operation replaces an existing table.
//
// The chooser lists the library folder's "*.clrtable" files by name ignoring
// case, each with its path in the folder as data (a table that is a link is
// renamed or deleted as the link, never its target).
//
// Object names for tests: "tableChooser", "newTableButton",
// "editTableButton", "copyTableButton", "renameTableButton",
// "deleteTableButton".
class CLibColourTableTabGeneral : public CLibColourTableTabBase
{
    Q_OBJECT

public:
    CLibColourTableTabGeneral(const QString& helpPage, CAppSettings& settings, const HelpRoute& help, QWidget* parent);

    // The Sample page's pick, which the table editor offers as a value.
    void setCurrentPick(const CurrentPick& pick) { m_pick = pick; }

public slots:
    // Lists the library folder again; the chooser then shows the first table.
    void refreshTableList();

private slots:
    // Writes the chosen table as a palette file.
    void exportTable();

private:
    // Runs command on the chosen table (its name and path, both empty with
    // none); lists the folder again when it changed the library.
    using TableCommand = std::function<bool(const QString& name, const QString& path)>;
    void runOnChosenTable(const TableCommand& command);

    CurrentPick m_pick;
    // Each returns true when the library changed; every failure has been
    // reported in its own message box and changes nothing.
    bool newTable();
    bool editTable(const QString& name, const QString& path);
    bool copyTable(const QString& name, const QString& path);
    bool renameTable(const QString& name, const QString& path);
    bool deleteTable(const QString& name, const QString& path);

    // False, with the "cannot be accessed" message, when path is no table file.
    bool tableFileExists(const QString& name, const QString& path);
    // Why name cannot be a new name for a table: the reason tableNameRefusal
    // gives, or takenMessage (with %1 the name) when another table than
    // ownPath has it. Empty when it can.
    QString takenNameRefusal(const QString& name, const QString& ownPath, const QString& takenMessage) const;
    // Edit, Copy, Rename and Delete are enabled only while a table is listed.
    void updateButtons();

    QPushButton* createButton(const QString& text, const char* objectName);

    QComboBox* m_tableChooser = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_renameButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_exportButton = nullptr;
};

#endif
