#include "help/HelpWindow.h"

#include "help/CHelpWindow.h"
#include "help/HelpCollection.h"
#include "settings/Product.h"

#include <QCoreApplication>
#include <QSplitter>

namespace {

// The one help window of the run; null until help is first asked for.
CHelpWindow* theHelpWindow = nullptr;
// True while the help window is being built. A request that arrives then
// (from an event handled during the engine's set-up) must not build a second
// window; it only leaves its page here for the first request to show.
bool settingUpHelpWindow = false;
QString pageAskedForDuringSetUp;

void createHelpWindow(const QString& appName, const QRect& geometry, const QList<int>& splitterSizes)
{
    settingUpHelpWindow = true;
    pageAskedForDuringSetUp.clear();
    auto* window = new CHelpWindow(applicationDirectory());
    settingUpHelpWindow = false;
    theHelpWindow = window;

    window->setWindowTitle(QCoreApplication::translate("CHelpWindow", "%1 - Help").arg(appName));
    window->resize(geometry.size());
    window->move(geometry.topLeft());
    if (splitterSizes.size() >= 2)
        window->splitter()->setSizes(splitterSizes);
    window->showPage(helpHomePage());
}

} // namespace

void showHelpWindow(const QString& appName, const QRect& geometry, const QList<int>& splitterSizes,
                    const QString& page)
{
    if (settingUpHelpWindow) {
        if (!page.isEmpty())
            pageAskedForDuringSetUp = page;
        return;
    }
    if (!theHelpWindow) {
        createHelpWindow(appName, geometry, splitterSizes);
        if (!page.isEmpty())
            theHelpWindow->showPage(page);
        if (!pageAskedForDuringSetUp.isEmpty())
            theHelpWindow->showPage(pageAskedForDuringSetUp);
        pageAskedForDuringSetUp.clear();
    } else if (!page.isEmpty()) {
        theHelpWindow->showPage(page);
    }
    theHelpWindow->show();
    theHelpWindow->raise();
    theHelpWindow->activateWindow();
}

void closeHelpWindow()
{
    if (!theHelpWindow)
        return;
    CHelpWindow* window = theHelpWindow;
    theHelpWindow = nullptr;
    window->close();
    delete window;
}

bool helpWindowGeometry(QRect& out)
{
    if (!theHelpWindow)
        return false;
    out = QRect(theHelpWindow->pos(), theHelpWindow->size());
    return true;
}

QList<int> helpSplitterSizes()
{
    if (!theHelpWindow)
        return QList<int>();
    return theHelpWindow->splitter()->sizes();
}
