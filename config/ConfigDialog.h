#ifndef TINTWISE_CONFIG_CONFIGDIALOG_H
#define TINTWISE_CONFIG_CONFIGDIALOG_H

#include "widgets/HelpRoute.h"

class CAppSettings;
class QWidget;

// Runs the configuration dialog over parent on settings, its help requests
// going to help. True when the user accepted it: settings then hold the new
// values (the caller writes them to the store), and whoever shows a setting
// has followed its change.
bool runConfigDialog(QWidget* parent, CAppSettings& settings, const HelpRoute& help);

#endif
