#ifndef TINTWISE_CONFIG_CCONFIGDLG_H
#define TINTWISE_CONFIG_CCONFIGDLG_H

#include "widgets/HelpRoute.h"

#include <QDialog>

class CAppSettings;
class CDlgTabPageAdvanced;
class CDlgTabPageFolders;
class CDlgTabPageGeneral;
class QPushButton;
class QTabWidget;

// The configuration dialog: the General, Data Folders and Advanced pages.
// The pages load the settings object when built; OK saves all three into it
// (in memory), Cancel, Escape and closing leave it untouched. Help and F1
// ask help for the current tab's page.
//
// Object names for tests: "configTabs", "generalPage", "foldersPage",
// "advancedPage", "helpButton", "okButton", "cancelButton".
class CConfigDlg : public QDialog
{
    Q_OBJECT

public:
    CConfigDlg(QWidget* parent, CAppSettings& settings, const HelpRoute& help = HelpRoute());

    // True after an accepted dialog in which the library folder changed.
    bool libraryFolderChanged() const;

private slots:
    void displayHelp();
    void accept() override;

private:
    HelpRoute m_help;
    QTabWidget* m_tabs = nullptr;
    CDlgTabPageGeneral* m_generalPage = nullptr;
    CDlgTabPageFolders* m_foldersPage = nullptr;
    CDlgTabPageAdvanced* m_advancedPage = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

#endif
