#include "config/ConfigDialog.h"

// The configuration dialog is not built yet: nothing is shown and nothing
// changes, so the caller sees a dialog that was not accepted.
bool runConfigDialog(QWidget* /*parent*/, bool* libraryFolderChanged)
{
    if (libraryFolderChanged)
        *libraryFolderChanged = false;
    return false;
}
