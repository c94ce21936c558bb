#ifndef TINTWISE_CONFIG_CONFIGDIALOG_H
#define TINTWISE_CONFIG_CONFIGDIALOG_H

#include "widgets/HelpRoute.h"

class QWidget;

// Runs the configuration dialog over parent, its help requests going to
// help. True when the user accepted it (the settings object then holds the
// new values, and OK has written them to the store); *libraryFolderChanged then
// tells whether the library folder was changed.
bool runConfigDialog(QWidget* parent, const HelpRoute& help, bool* libraryFolderChanged);

#endif
