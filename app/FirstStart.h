#ifndef TINTWISE_APP_FIRSTSTART_H
#define TINTWISE_APP_FIRSTSTART_H

class CAppSettings;

// What the window's start-up does before the window is built (the command
// line does none of it): an empty data or library folder setting gets its
// default folder, which is created (a folder that cannot be created is
// reported and the setting stays empty), and the sample library table is
// written into the library folder once per user.
void runFirstStart(CAppSettings& settings);

#endif
