#include "help/TipOfTheDay.h"

#include "help/CTipDialog.h"
#include "help/TipsFile.h"
#include "settings/CAppSettings.h"

#include <QCoreApplication>
#include <QString>

void showTipOfTheDay(QWidget* parent, CAppSettings& settings, const QString& appName, const HelpRoute& help)
{
    if (!settings.flag(CAppSettings::ShowStartTip))
        return;
    // Once per run: start-up is the only caller.
    static bool shown = false;
    if (shown)
        return;
    shown = true;
    CTipDialog dialog(parent, settings, tipsFilePath(), help);
    dialog.setWindowTitle(QCoreApplication::translate("CTipDialog", "%1 - Tip Of The Day").arg(appName));
    dialog.setFixedSize(dialog.sizeHint());
    dialog.exec();
}
