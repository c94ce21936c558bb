#ifndef TINTWISE_DATA_DATADESTINATION_H
#define TINTWISE_DATA_DATADESTINATION_H

// Where the add dialog sends a sampled colour.
enum DataDestination {
    // The data set the page holds, which has a file.
    CurrentFile = 0,
    // The data set the page holds, which is untitled (or has no file).
    CurrentUntitled = 1,
    // A data file the user opens first (after saving the present set if asked).
    OpenExisting = 2,
    // A new untitled set (after saving the present set if asked).
    NewFile = 3,
};

#endif
