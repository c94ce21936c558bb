#ifndef TINTWISE_WIDGETS_HELPROUTE_H
#define TINTWISE_WIDGETS_HELPROUTE_H

#include <QString>

#include <functional>

// Where help requests go. The main window makes the one route, which opens
// the help window at a page, and hands it to its pages; they hand it to the
// dialogs they open, and those to theirs, so no dialog needs to know which
// window shows the help. An empty route shows nothing (a test's dialog).
using HelpRoute = std::function<void(const QString& page)>;

// Asks route for page, when there is a route.
inline void showHelp(const HelpRoute& route, const QString& page)
{
    if (route)
        route(page);
}

#endif
