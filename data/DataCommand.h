#ifndef TINTWISE_DATA_DATACOMMAND_H
#define TINTWISE_DATA_DATACOMMAND_H

// The Data page's command ids. They follow the main window's (0-8) and come
// before the Sample and Match page's (13-21), so one mapper id never means two
// commands.
enum DataCommand {
    NewDataFile = 9,
    OpenDataFile = 10,
    SaveDataFile = 11,
    SaveDataFileAs = 12,
};

#endif
