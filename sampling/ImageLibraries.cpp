/*
 * Supplies the table of image readers, either one linked into the program or one fetched from a
 * module loaded at run time. The first request without a linked table finds the module, loads it,
 * and keeps the table or the reason it was refused; later requests reuse that outcome, so a failed
 * load is not tried again. A linked table takes precedence and must be stored before the first
 * request, or the module may already have been loaded. An explicit path can also be loaded
 * separately, through the same checks but without touching the kept result.
 */
#include "sampling/ImageLibraries.h"

#include "sampling/CompanionFiles.h"

#include "sampling/ImageLibraryTable.h"
#include "tables/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>

namespace {

constexpr char ModuleName[] = "tintwise-image-libraries.so";

std::atomic<const ImageLibraryTable*> linkedTable{nullptr};

QString missingMessage()
{
    return QCoreApplication::translate("ImageLibraries", "HEIF, AVIF, JPEG XL and CMYK images need %1, which is "
                                                         "not installed")
        .arg(QLatin1String("tintwise-image-libraries"));
}

// The module this process keeps, loaded once and never unloaded: any
// thread may be inside its readers.
struct LoadedModule
{
    QLibrary library;
    const ImageLibraryTable* table = nullptr;
    // Empty exactly when table is set: each path through the constructor that leaves table null
    // writes a message here.
    QString problem;

    LoadedModule()
    {
        const QString path = imageLibrariesPath();
        if (path.isEmpty()) {
            problem = missingMessage();
        } else {
            library.setFileName(path);
            table = resolve(library, &problem);
        }
    }

    static const ImageLibraryTable* resolve(QLibrary& library, QString* problem);
};

const LoadedModule& loadedModule()
{
    // Initialised once, whichever thread comes first; the others wait.
    static const LoadedModule module;
    return module;
}

const ImageLibraryTable* LoadedModule::resolve(QLibrary& library, QString* problem)
{
    const QString shown = QDir::toNativeSeparators(library.fileName());
    if (!library.load()) {
        *problem = QCoreApplication::translate("ImageLibraries", "%1 could not be loaded: %2")
                       .arg(shown, library.errorString());
        return nullptr;
    }
    using Entry = const ImageLibraryTable* (*)();
    // A missing symbol resolves to null, so a library without the entry point and one whose entry
    // returns null are refused alike below.
    const auto entry = reinterpret_cast<Entry>(library.resolve(TINTWISE_IMAGE_LIBRARIES_ENTRY));
    const ImageLibraryTable* table = entry ? entry() : nullptr;
    if (!table) {
        *problem = QCoreApplication::translate("ImageLibraries", "%1 is not Tintwise's image-library module")
                       .arg(shown);
        return nullptr;
    }
    // Must come before any reader pointer is looked at, since only these two leading fields keep
    // their place between versions. With ImageLibraryTableVersion at 1, a module reporting 2 is
    // refused here even if its Qt matches.
    if (table->version != ImageLibraryTableVersion || table->qtMajor != QT_VERSION_MAJOR) {
        *problem = QCoreApplication::translate("ImageLibraries",
                                               "%1 is of another version of Tintwise (module %2 for Qt %3; "
                                               "this program needs module %4 for Qt %5)")
                       .arg(shown)
                       .arg(table->version)
                       .arg(table->qtMajor)
                       .arg(ImageLibraryTableVersion)
                       .arg(QT_VERSION_MAJOR);
        return nullptr;
    }
    // Lets callers use any reader of a table accepted here without a null check of their own.
    if (!table->readHeif || !table->readAvif || !table->readJxl || !table->readCmyk || !table->readWebpProfile) {
        *problem = QCoreApplication::translate("ImageLibraries", "%1 lacks some of its readers").arg(shown);
        return nullptr;
    }
    return table;
}

} // namespace

QString imageLibrariesPath()
{
    return companionFilePath("TINTWISE_IMAGE_LIBRARIES", QLatin1String(ModuleName),
                             QStringLiteral(TINTWISE_INSTALLED_IMAGE_LIBRARIES), isRegularFile);
}

const ImageLibraryTable* imageLibraries()
{
    if (const ImageLibraryTable* linked = linkedTable.load())
        return linked;
    return loadedModule().table;
}

QString imageLibrariesProblem()
{
    if (linkedTable.load())
        return QString();
    return loadedModule().problem;
}

const ImageLibraryTable* loadImageLibraries(const QString& path, QString* problem)
{
    QString ignored;
    // Gives resolve() a string to write to even when the caller passed null.
    problem = problem ? problem : &ignored;
    if (!isRegularFile(path)) {
        *problem = missingMessage();
        return nullptr;
    }
    // Kept loaded when it is taken: the table points into it.
    QLibrary library(QFileInfo(path).absoluteFilePath());
    const ImageLibraryTable* table = LoadedModule::resolve(library, problem);
    // QLibrary's destructor does not unload, so a refused module has to be released explicitly.
    if (!table)
        library.unload();
    return table;
}

void useLinkedImageLibraries(const ImageLibraryTable* table)
{
    linkedTable.store(table);
}
