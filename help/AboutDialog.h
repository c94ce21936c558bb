#ifndef TINTWISE_HELP_ABOUTDIALOG_H
#define TINTWISE_HELP_ABOUTDIALOG_H

#include "widgets/HelpRoute.h"

class QWidget;

// Runs the About dialog over parent; its F1 asks help.
void showAboutDialog(QWidget* parent, const HelpRoute& help);

#endif
