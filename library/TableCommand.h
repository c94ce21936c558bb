#ifndef TINTWISE_LIBRARY_TABLECOMMAND_H
#define TINTWISE_LIBRARY_TABLECOMMAND_H

// The ids the Maintenance tab's buttons send to its processButton.
enum TableCommand {
    NewTableCommand = 0,
    EditTableCommand = 1,
    CopyTableCommand = 2,
    RenameTableCommand = 3,
    DeleteTableCommand = 4,
};

#endif
