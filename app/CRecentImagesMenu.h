#ifndef TINTWISE_APP_CRECENTIMAGESMENU_H
#define TINTWISE_APP_CRECENTIMAGESMENU_H

#include "settings/CAppSettings.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The Recent Images pop-up menu: a numbered entry for each of the settings'
// recent files, and Clear List. It keeps the window's Recent Images action
// enabled exactly while the list is not empty; an entry chosen asks the
// window to open its file.
class CRecentImagesMenu : public QObject
{
    Q_OBJECT

public:
    // recentImages is the window's action that pops the menu up; settings
    // outlive this menu, which is a child of window.
    CRecentImagesMenu(CAppSettings& settings, QAction* recentImages, QWidget* window);
    ~CRecentImagesMenu() override;

    // Enables Recent Images while the recent list is not empty.
    void updateAction();
    // Pops the menu up below button (the window's top-left corner without
    // one), its entries read from the settings first.
    void popUp(QWidget* button);
    // The pop-up menu, which has no parent.
    QMenu* menu() const { return m_menu; }

signals:
    void openRequested(const QString& path);

private:
    void fill();

    CAppSettings* m_settings;
    QAction* m_recentImages;
    QWidget* m_window;
    QMenu* m_menu = nullptr;
    QAction* m_entries[CAppSettings::maximumRecentFiles] = {};
};

#endif
