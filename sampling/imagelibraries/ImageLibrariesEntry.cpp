// The module's entry point: the table of its readers.
#include "sampling/ImageLibraryTable.h"
#include "sampling/imagelibraries/Decoders.h"

extern "C" __attribute__((visibility("default"))) const ImageLibraryTable* tintwiseImageLibraries()
{
    // Static, so the pointer stays valid after the return. The initialisers are positional: their
    // order must match the fields of ImageLibraryTable.
    static const ImageLibraryTable table{
        ImageLibraryTableVersion,
        QT_VERSION_MAJOR,
        decoders::readHeif,
        decoders::readAvif,
        decoders::readJxl,
        decoders::readCmyk,
        decoders::readWebpProfile,
    };
    return &table;
}
