#include "app/FirstStart.h"

#include "settings/CAppSettings.h"
#include "settings/Product.h"
#include "tables/RegularFile.h"
#include "tables/SampleTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Creates folder with its missing parents unless it is there already.
bool ensureFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    return QDir().mkpath(folder);
}

// An empty folder setting becomes its default folder, created; when that
// fails, says so (message holds %1 for the folder) and empties both, so the
// program goes on without it. A folder setting in use is neither tested nor
// created.
void ensureDefaultFolder(CAppSettings& settings, CAppSettings::Key folderKey, CAppSettings::Key defaultKey,
                         const QString& message)
{
    if (!settings.text(folderKey).isEmpty())
        return;
    const QString folder = settings.text(defaultKey);
    if (!ensureFolder(folder)) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("CAppSettings", "Tintwise"),
                              message.arg(QDir::toNativeSeparators(folder)), QMessageBox::Ok);
        settings.set(defaultKey, QString());
    }
    settings.set(folderKey, settings.text(defaultKey));
}

void writeSampleTableOnce(CAppSettings& settings)
{
    // Written once per user: a sample table deleted later does not come back,
    // nor does one appear in a library folder chosen later. Anything already
    // bearing the name, even a link to nowhere, is left alone: writing through
    // a link would put the table wherever it points.
    const QString library = settings.text(CAppSettings::LibraryDirectory);
    if (library.isEmpty() || settings.flag(CAppSettings::SampleCreated))
        return;
    const QString path = library + QLatin1Char('/') + sampleTableFileName();
    if (!pathTaken(path) && writeSampleTable(path))
        settings.set(CAppSettings::SampleCreated, true);
}

} // namespace

void runFirstStart(CAppSettings& settings)
{
    ensureDefaultFolder(settings, CAppSettings::DataDirectory, CAppSettings::DataDefaultDirectory,
                        QCoreApplication::translate("CAppSettings",
                                                    "Unable to create the Tintwise Data folder:\n  %1\nPlease ensure "
                                                    "that the hard drive is neither full nor write-protected.\n\n"));
    ensureDefaultFolder(settings, CAppSettings::LibraryDirectory, CAppSettings::LibraryDefaultDirectory,
                        QCoreApplication::translate("CAppSettings",
                                                    "Unable to create the Colour Tables folder:\n  %1\nPlease ensure "
                                                    "that the hard drive is neither full nor write-protected.\n\n"));
    writeSampleTableOnce(settings);
}
