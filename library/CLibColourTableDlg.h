#ifndef TINTWISE_LIBRARY_CLIBCOLOURTABLEDLG_H
#define TINTWISE_LIBRARY_CLIBCOLOURTABLEDLG_H

#include "widgets/CurrentPick.h"
#include "widgets/HelpRoute.h"

#include <QDialog>

class CAppSettings;
class CLibColourTableTabGeneral;
class CLibColourTableTabImport;
class QPushButton;
class QTabWidget;

// "Library Maintenance": the Maintenance tab (new, edit, copy, rename,
// delete) and the Import tab. libraryChanged() tells whether either tab
// changed the library, however the dialog was closed (Close, Escape or the
// title bar): the opener's list and loaded table are stale then.
//
// Object names for tests: "maintenanceTabs", "helpButton", "closeButton".
class CLibColourTableDlg : public QDialog
{
    Q_OBJECT

public:
    // The tabs work on the library folder of settings; Help, F1 and the help
    // of the dialogs the tabs open go to help.
    CLibColourTableDlg(QWidget* parent, CAppSettings& settings, const HelpRoute& help);
    // The Sample page's pick, which the table editor offers as a value.
    void setCurrentPick(const CurrentPick& pick);

    bool libraryChanged() const;

private slots:
    // The current tab's help page.
    void displayHelp();

private:
    HelpRoute m_help;
    QTabWidget* m_tabs = nullptr;
    CLibColourTableTabGeneral* m_generalTab = nullptr;
    CLibColourTableTabImport* m_importTab = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};

#endif
