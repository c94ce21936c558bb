#include "app/MainWindowActions.h"

#include "widgets/WidgetResources.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

namespace {

struct CommandText
{
    QAction* MainWindowActions::*action;
    const char* objectName;
    const char* text;
    const char* shortcut;
    const char* statusTip;
    const char* iconFile;
};

// Help Contents takes the platform's help key.
const CommandText commandTexts[] = {
    {&MainWindowActions::recentImages, "actionRecentImages", QT_TRANSLATE_NOOP("CMainWindow", "Recent Images"), "",
     QT_TRANSLATE_NOOP("CMainWindow", "Recent image files"), "toolbar/btn_toolbar_recent.png"},
    {&MainWindowActions::openImage, "actionOpenImage", QT_TRANSLATE_NOOP("CMainWindow", "Open &Image"), "ALT+I",
     QT_TRANSLATE_NOOP("CMainWindow", "Open an image file"), "toolbar/btn_toolbar_open_img.png"},
    {&MainWindowActions::configure, "actionConfigure", QT_TRANSLATE_NOOP("CMainWindow", "&Configure"), "ALT+C",
     QT_TRANSLATE_NOOP("CMainWindow", "Display the configuration dialogue box"), "toolbar/btn_toolbar_configure.png"},
    {&MainWindowActions::exit, "actionExit", QT_TRANSLATE_NOOP("CMainWindow", "E&xit"), "ALT+X",
     QT_TRANSLATE_NOOP("CMainWindow", "Exit the application"), "toolbar/btn_toolbar_exit.png"},
    {&MainWindowActions::helpContents, "actionHelpContents", QT_TRANSLATE_NOOP("CMainWindow", "&Contents"), "",
     QT_TRANSLATE_NOOP("CMainWindow", "Help Contents"), "toolbar/btn_toolbar_help.png"},
    {&MainWindowActions::about, "actionAbout", QT_TRANSLATE_NOOP("CMainWindow", "&About"), "",
     QT_TRANSLATE_NOOP("CMainWindow", "About"), "toolbar/btn_toolbar_about.png"},
};

} // namespace

MainWindowActions createMainWindowActions(QObject* owner)
{
    MainWindowActions actions;
    for (const CommandText& row : commandTexts) {
        auto* action = new QAction(QIcon(widgetResourceRoot + QLatin1String(row.iconFile)),
                                   QCoreApplication::translate("CMainWindow", row.text), owner);
        action->setObjectName(QLatin1String(row.objectName));
        action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut), QKeySequence::NativeText));
        action->setStatusTip(QCoreApplication::translate("CMainWindow", row.statusTip));
        actions.*row.action = action;
    }
    actions.helpContents->setShortcut(QKeySequence(QKeySequence::HelpContents));
    return actions;
}
