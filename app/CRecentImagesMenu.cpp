#include "app/CRecentImagesMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

CRecentImagesMenu::CRecentImagesMenu(CAppSettings& settings, QAction* recentImages, QWidget* window)
    : QObject(window), m_settings(&settings), m_recentImages(recentImages), m_window(window)
{
    m_menu = new QMenu;
    m_menu->setObjectName(QStringLiteral("recentMenu"));
    for (int i = 0; i < CAppSettings::maximumRecentFiles; ++i) {
        auto* entry = new QAction(this);
        entry->setObjectName(QStringLiteral("actionRecentFile%1").arg(i + 1));
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, entry]() {
            const QString path = entry->data().toString();
            if (!path.isEmpty())
                emit openRequested(path);
        });
        m_entries[i] = entry;
        m_menu->addAction(entry);
    }
    m_menu->addSeparator();
    auto* clear = new QAction(tr("Clear &List"), this);
    clear->setObjectName(QStringLiteral("actionClearRecentList"));
    clear->setStatusTip(tr("Clear recently used files list"));
    connect(clear, &QAction::triggered, this, [this]() {
        m_settings->clearRecentFiles();
        updateAction();
    });
    m_menu->addAction(clear);
    updateAction();
}

CRecentImagesMenu::~CRecentImagesMenu()
{
    delete m_menu;
}

void CRecentImagesMenu::updateAction()
{
    m_recentImages->setEnabled(!m_settings->list(CAppSettings::RecentFiles).isEmpty());
}

void CRecentImagesMenu::fill()
{
    const QStringList& files = m_settings->list(CAppSettings::RecentFiles);
    for (int i = 0; i < CAppSettings::maximumRecentFiles; ++i) {
        QAction* entry = m_entries[i];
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

void CRecentImagesMenu::popUp(QWidget* button)
{
    fill();
    const QPoint corner = button ? button->mapToGlobal(QPoint(0, button->height() - 1))
                                 : m_window->mapToGlobal(QPoint(0, 0));
    m_menu->exec(corner);
}
