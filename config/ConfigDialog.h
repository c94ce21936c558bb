#ifndef TINTWISE_CONFIG_CONFIGDIALOG_H
#define TINTWISE_CONFIG_CONFIGDIALOG_H

class QWidget;

// Runs the configuration dialog over parent. True when the user accepted it;
// *libraryFolderChanged then tells whether the library folder was changed.
bool runConfigDialog(QWidget* parent, bool* libraryFolderChanged);

#endif
