#ifndef TINTWISE_HELP_ABOUTDIALOG_H
#define TINTWISE_HELP_ABOUTDIALOG_H

class QWidget;

// Runs the About dialog over parent.
void showAboutDialog(QWidget* parent);

#endif
