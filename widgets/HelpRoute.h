#ifndef TINTWISE_WIDGETS_HELPROUTE_H
#define TINTWISE_WIDGETS_HELPROUTE_H

#include <QObject>
#include <QString>

#include <functional>

// Where a dialog's help requests go. The window that opens a dialog hands
// its route down and connects the dialog's displayHelpSignal to it, so no
// dialog needs to know which window shows the help. The main window's route
// opens the help window; a dialog that opens another passes on a route that
// emits its own displayHelpSignal.
using HelpRoute = std::function<void(const QString& page)>;

// Connects dialog's displayHelpSignal(QString) to route; an empty route
// leaves the signal unconnected.
template <class Dialog>
void routeHelp(Dialog* dialog, const HelpRoute& route)
{
    if (route)
        QObject::connect(dialog, &Dialog::displayHelpSignal, dialog, route);
}

// A route that re-emits help requests as sender's own displayHelpSignal.
template <class Sender>
HelpRoute forwardHelp(Sender* sender)
{
    return [sender](const QString& page) { emit sender->displayHelpSignal(page); };
}

#endif
