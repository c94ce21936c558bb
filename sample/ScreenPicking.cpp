#include "sample/ScreenPicking.h"

#include <QCoreApplication>

ScreenPickSupport screenPickSupport(const QString& platformName, bool portalAvailable)
{
    if (platformName == QLatin1String("xcb"))
        return {ScreenPickMethod::Grab, QString()};
    if (platformName.startsWith(QLatin1String("wayland"))) {
        if (portalAvailable)
            return {ScreenPickMethod::Portal, QString()};
        return {ScreenPickMethod::Unavailable,
                QCoreApplication::translate("ScreenPicking",
                                            "Picking from the screen needs the desktop portal on Wayland, "
                                            "and none answers on the session bus.")};
    }
    if (portalAvailable)
        return {ScreenPickMethod::Portal, QString()};
    return {ScreenPickMethod::Unavailable,
            QCoreApplication::translate("ScreenPicking",
                                        "Picking from the screen needs an X11 display or a desktop portal; "
                                        "this session (%1) has neither.")
                .arg(platformName)};
}

ScreenReading screenReading(const QByteArray& displayProfile, QString* problem)
{
    ScreenReading result;
    if (!displayProfile.isEmpty()) {
        QString error;
        result.reading.profile = ColourProfile::fromIcc(displayProfile, &error);
        if (!result.reading.profile.isValid() && problem)
            *problem = QCoreApplication::translate("ScreenPicking",
                                                   "The display's colour profile cannot be used (%1); "
                                                   "screen colours are read as sRGB.")
                           .arg(error);
    }
    if (result.reading.profile.isValid())
        result.colourSpace = QCoreApplication::translate("ScreenPicking", "Screen: %1")
                                 .arg(result.reading.profile.description());
    else
        result.colourSpace = QCoreApplication::translate("ScreenPicking", "Screen (sRGB assumed)");
    return result;
}

QString screenAreaText(const QRect& deviceArea)
{
    return QCoreApplication::translate("ScreenPicking", "Screen %1, %2, %3×%4")
        .arg(deviceArea.x())
        .arg(deviceArea.y())
        .arg(deviceArea.width())
        .arg(deviceArea.height());
}
