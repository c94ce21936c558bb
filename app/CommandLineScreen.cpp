#include "app/CommandLineScreen.h"

#include "sample/DisplayProfile.h"
#include "sampling/PickedColour.h"
#include "sample/ScreenPicking.h"
#include "sample/ScreenShot.h"

#include <QGuiApplication>

#include <cstring>

bool asksForTheScreen(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screen") == 0 || std::strncmp(argv[i], "--screen=", 9) == 0)
            return true;
    }
    return false;
}

QString screenUnreadableBeforeStart()
{
    // Qt ends the process when its X platform finds no display: say so first.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform.startsWith("xcb")) && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("there is no display to read the screen of (DISPLAY is not set)");
    return QString();
}

bool sampleScreen(const QPoint& point, int size, ColourAveragingMode mode, SampleReport* report, QString* error)
{
    const QString platform = QGuiApplication::platformName();
    if (screenPickSupport(platform, false).method != ScreenPickMethod::Grab) {
        *error = QStringLiteral("reading the screen at a point needs an X11 display; this session's is %1").arg(platform);
        return false;
    }
    const ScreenShot shot = grabScreens();
    const QRect area = shot.pickArea(point, size);
    if (area.isEmpty()) {
        *error = QStringLiteral("the point %1,%2 lies on no screen").arg(point.x()).arg(point.y());
        return false;
    }
    QString problem;
    const ScreenReading reading = screenReading(x11DisplayProfile(), &problem);
    const QImage pixels = shot.pixels(area);
    const PickedColour pick = pickImageArea(pixels, pixels.rect(), mode, reading.reading);
    *report = SampleReport{pick.rgb, pick.lab, area, reading.colourSpace, pick.outOfGamut, pick.hasInks, pick.inks, pick.spread};
    return true;
}
