#ifndef TINTWISE_SAMPLE_SAMPLECOMMAND_H
#define TINTWISE_SAMPLE_SAMPLECOMMAND_H

// The Sample and Match page's command ids (the main window uses 0-8, the Data page 9-12).
enum SampleCommand {
    MaintainLibrary = 13,
    MatchLibraryColour = 14,
    AddColourToDataSet = 15,
    AddColourToLibrary = 16,
    ClickSelect = 17,
    RubberBandSelect = 18,
    SingleSelection = 19,
    MultipleSelection = 20,
    ClearMultipleSelection = 21,
};

#endif
