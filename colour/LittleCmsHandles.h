#ifndef TINTWISE_COLOUR_LITTLECMSHANDLES_H
#define TINTWISE_COLOUR_LITTLECMSHANDLES_H

#include <lcms2.h>

#include <memory>

// Little CMS profiles and transforms held like any other owned object, each
// freed with the function that frees it.
struct ProfileCloser
{
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct TransformDeleter
{
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;
using TransformHandle = std::unique_ptr<void, TransformDeleter>;

#endif
