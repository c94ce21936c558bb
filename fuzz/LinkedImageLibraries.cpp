// The readers of the image-library module, linked into this target, are
// the ones the core's readers call: the input reaches them without a module
// to load, and libFuzzer sees their coverage from the start.
#include "sampling/ImageLibraries.h"
#include "sampling/ImageLibraryTable.h"

namespace {

const bool linked = [] {
    useLinkedImageLibraries(tintwiseImageLibraries());
    return true;
}();

} // namespace
