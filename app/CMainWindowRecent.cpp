// The recent-images menu of the main window.
#include "app/CMainWindow.h"
#include "settings/CAppSettings.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

void CMainWindow::createRecentMenu()
{
    m_recentMenu = new QMenu;
    m_recentMenu->setObjectName(QStringLiteral("recentMenu"));
    for (int i = 0; i < CAppSettings::maximumRecentFiles; ++i) {
        auto* entry = new QAction(this);
        entry->setObjectName(QStringLiteral("actionRecentFile%1").arg(i + 1));
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, &CMainWindow::openRecentFile);
        m_recentEntries[i] = entry;
        m_recentMenu->addAction(entry);
    }
    m_recentMenu->addSeparator();
    m_clearAction = new QAction(tr("Clear &List"), this);
    m_clearAction->setObjectName(QStringLiteral("actionClearRecentList"));
    m_clearAction->setStatusTip(tr("Clear recently used files list"));
    connect(m_clearAction, &QAction::triggered, this, &CMainWindow::clearRecentFilesList);
    m_recentMenu->addAction(m_clearAction);
    updateRecentAction();
}

void CMainWindow::updateRecentAction()
{
    m_actions.recentImages->setEnabled(!m_settings->list(CAppSettings::RecentFiles).isEmpty());
}

void CMainWindow::fillRecentMenu()
{
    const QStringList& files = m_settings->list(CAppSettings::RecentFiles);
    for (int i = 0; i < CAppSettings::maximumRecentFiles; ++i) {
        QAction* entry = m_recentEntries[i];
        if (i < files.size()) {
            const QString& path = files.at(i);
            // Doubled, an ampersand in the file name shows as itself rather
            // than marking a mnemonic.
            QString name = QFileInfo(path).fileName();
            name.replace(QLatin1Char('&'), QLatin1String("&&"));
            entry->setText(tr("&%1 %2").arg(QString::number(i + 1), name));
            entry->setStatusTip(path);
            entry->setData(path);
            entry->setVisible(true);
        } else {
            entry->setData(QVariant());
            entry->setVisible(false);
        }
    }
}

void CMainWindow::showRecentMenu()
{
    fillRecentMenu();
    const QPoint corner = m_recentButton ? m_recentButton->mapToGlobal(QPoint(0, m_recentButton->height() - 1))
                                         : mapToGlobal(QPoint(0, 0));
    m_recentMenu->exec(corner);
}

void CMainWindow::openRecentFile()
{
    const auto* entry = qobject_cast<const QAction*>(sender());
    if (!entry)
        return;
    const QString path = entry->data().toString();
    if (path.isEmpty())
        return;
    openImage(path);
}

void CMainWindow::clearRecentFilesList()
{
    m_settings->clearRecentFiles();
    updateRecentAction();
}
