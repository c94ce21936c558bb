#ifndef TINTWISE_CONFIG_CDLGTABPAGEFOLDERS_H
#define TINTWISE_CONFIG_CDLGTABPAGEFOLDERS_H

#include "config/CDlgTabPage.h"

class CElidedLabel;
class QPushButton;

// The "Data Folders" page: the colour data folder and the colour match
// library folder, each chosen with Browse or set back with Reset Default.
// The choices stay on the page until save() writes them.
//
// Object names for tests: "dataBrowseButton", "dataResetButton",
// "dataFolderLabel", "libraryBrowseButton", "libraryResetButton",
// "libraryFolderLabel".
class CDlgTabPageFolders : public CDlgTabPage
{
    Q_OBJECT

public:
    CDlgTabPageFolders(const QString& helpPage, CAppSettings& settings, QWidget* parent);

    // Writes each folder that differs from the stored one.
    void save();
    // True once save() wrote a different library folder.
    bool libraryFolderChanged() const { return m_libraryFolderChanged; }

private slots:
    void browseDataPath();
    void defaultDataPath();
    void browseLibPath();
    void defaultLibPath();

private:
    QPushButton* m_dataBrowseButton = nullptr;
    QPushButton* m_dataResetButton = nullptr;
    CElidedLabel* m_dataLabel = nullptr;
    QPushButton* m_libraryBrowseButton = nullptr;
    QPushButton* m_libraryResetButton = nullptr;
    CElidedLabel* m_libraryLabel = nullptr;
    QString m_dataDefault;
    QString m_dataFolder;
    QString m_libraryDefault;
    QString m_libraryFolder;
    bool m_libraryFolderChanged = false;
};

#endif
