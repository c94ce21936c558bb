#ifndef TINTWISE_SAMPLE_DISPLAYPROFILE_H
#define TINTWISE_SAMPLE_DISPLAYPROFILE_H

#include <QByteArray>

// The display's ICC profile as a colour manager publishes it on X11: the
// _ICC_PROFILE property of the root window of the default screen (the X
// Color Management convention, as colord and others set it). Empty where
// there is none, the platform is not X11, or the property is larger than an
// ICC profile plausibly is.
QByteArray x11DisplayProfile();

#endif
