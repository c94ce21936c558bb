#ifndef TINTWISE_DATA_GRIDBUTTONSTATE_H
#define TINTWISE_DATA_GRIDBUTTONSTATE_H

// The look of one Edit or Delete button of one grid row, kept by the data set
// (CDataColourTable::editStates, deleteStates) and read back by the painter.
enum GridButtonState {
    Normal = 0,
    Hover = 1,
    Pressed = 2,
};

#endif
