// Modules the program must refuse in place of its image-library module, one
// for each way a module goes wrong (FAKE_KIND): no entry point, an entry
// that gives no table, a table of another version or of another Qt, a
// table without its readers.
#include "sampling/ImageLibraryTable.h"

#define FAKE_NO_ENTRY 1
#define FAKE_NULL_TABLE 2
#define FAKE_OTHER_VERSION 3
#define FAKE_OTHER_QT 4
#define FAKE_NO_READERS 5

#if FAKE_KIND != FAKE_NO_ENTRY

#if FAKE_KIND != FAKE_NULL_TABLE
namespace {

QImage noImage(const QByteArray&, qint64, bool, LibraryImageColour*, LibraryReadResult* result)
{
    *result = LibraryReadResult::Broken;
    return QImage();
}

QImage noCmyk(const QByteArray&, qint64, int, CmykReadResult* result)
{
    *result = CmykReadResult::Broken;
    return QImage();
}

QByteArray noProfile(const QByteArray&)
{
    return QByteArray();
}

} // namespace
#endif

extern "C" __attribute__((visibility("default"))) const ImageLibraryTable* tintwiseImageLibraries()
{
#if FAKE_KIND == FAKE_NULL_TABLE
    return nullptr;
#else
    const bool readers = FAKE_KIND != FAKE_NO_READERS;
    static const ImageLibraryTable table{
        FAKE_KIND == FAKE_OTHER_VERSION ? ImageLibraryTableVersion + 1 : ImageLibraryTableVersion,
        FAKE_KIND == FAKE_OTHER_QT ? 11 - QT_VERSION_MAJOR : QT_VERSION_MAJOR,
        noImage,
        noImage,
        readers ? noImage : nullptr,
        noCmyk,
        noProfile,
    };
    return &table;
#endif
}

#endif
