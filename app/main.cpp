#include "app/CApplication.h"
#include "app/CMainWindow.h"
#include "app/CommandLine.h"
#include "app/FirstFrame.h"
#include "app/FirstStart.h"
#include "app/ProcessCores.h"
#include "app/WindowLayout.h"
#include "colour/MatchScoring.h"
#include "compat/QtVersionCompat.h"
#include "help/TipOfTheDay.h"
#include "settings/CAppSettings.h"
#include "settings/Product.h"

#include <QGuiApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // The icons live in the static GUI library; this keeps them linked in.
    Q_INIT_RESOURCE(resources);

    // Matching, averaging and the command line's batches use every core the
    // process may run on, no more.
    fitThreadPoolToTheCores();

    // A command runs without a display and without the window.
    if (isCommandLineInvocation(argc, argv))
        return runCommandLine(argc, argv);

    scaleByTheScreensPixelRatio();

    auto* application = new CApplication(argc, argv);
    initMatchBandTexts();

    auto* icon = new QIcon(QStringLiteral(":/resources/icons/TintwiseIcon48x48.png"));
    icon->addFile(QStringLiteral(":/resources/icons/TintwiseIcon32x32.png"));
    icon->addFile(QStringLiteral(":/resources/icons/TintwiseIcon16x16.png"));
    QApplication::setWindowIcon(*icon);

    // The settings come before the window, which reads them as it is built;
    // the first start makes the folders (saying when it cannot) and the
    // sample table.
    auto* settings = new CAppSettings(CAppSettings::Store::ReadWrite);
    runFirstStart(*settings);

    auto* window = new CMainWindow(*settings, productVersionTitle(), nullptr);
    showMainWindow(window, QGuiApplication::primaryScreen());

    // The tip waits for the window's first frame, which its dialog would
    // otherwise hold back while it is built and run.
    afterFirstFrame(window, [window, settings]() {
        showTipOfTheDay(window, *settings, productName(),
                        [window](const QString& page) { window->displayHelp(page); });
    });

    const int result = QApplication::exec();

    delete window;
    delete settings;
    delete icon;
    delete application;
    return result;
}
