#ifndef TINTWISE_TESTS_SUPPORT_STARTEDSETTINGS_H
#define TINTWISE_TESTS_SUPPORT_STARTEDSETTINGS_H

#include "app/FirstStart.h"
#include "settings/CAppSettings.h"

// The settings as the program's start-up makes them for its window: read
// from the store (the test's own, below its temporary home), then the first
// start's folders and sample table.
class StartedSettings : public CAppSettings
{
public:
    StartedSettings()
        : CAppSettings(Store::ReadWrite)
    {
        runFirstStart(*this);
    }
};

#endif
