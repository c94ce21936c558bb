#include "app/ColourSettingsWrappers.h"

#include "app/AppGlobals.h"
#include "app/CAppSettings.h"
#include "tables/ColourTableFile.h"

ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal)
{
    const CAppSettings* settings = appSettings();
    return formatRgbComponents(colour, decimals, forceDecimal, settings ? settings->rgbFormat : 0);
}

QString libraryTablePath(const QString& name)
{
    const CAppSettings* settings = appSettings();
    return libraryTablePath(name, settings ? settings->libraryDirectory : QString());
}
