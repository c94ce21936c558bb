// The benchmarks run from folders of their own, where the program's search
// for its image-library module (beside the running program) finds none, and
// a HEIF or CMYK file would only say so: each uses the module of its build,
// unless TINTWISE_IMAGE_LIBRARIES names another. Set before main(), before
// anything reads an image.
#include <QByteArray>
#include <QtGlobal>

namespace {

const bool moduleNamed = [] {
    if (!qEnvironmentVariableIsSet("TINTWISE_IMAGE_LIBRARIES"))
        qputenv("TINTWISE_IMAGE_LIBRARIES", QByteArray(TINTWISE_BUILD_IMAGE_LIBRARIES));
    return true;
}();

} // namespace
