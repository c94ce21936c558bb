#ifndef TINTWISE_COLOUR_LABPIXELS_H
#define TINTWISE_COLOUR_LABPIXELS_H

#include <cstddef>
#include <cstdint>

#include "colour/ColourTypes.h"

// The L*a*b* values of count pixels in QRgb form (0xAARRGGBB, alpha ignored),
// four at a time: equal to the last bit to rgbToLab of (r / 255, g / 255,
// b / 255). linear holds the linear light of the 256 channel values on the
// 0..100 scale (srgbComponentToLinear(v / 255) * 100). count is a multiple of
// four. Built with -mavx2; only for a processor with AVX2 (hasAvx2AndFma()).
void labOfPixelsAvx2(const std::uint32_t* argb, std::size_t count, const double* linear, double* L, double* a,
                     double* b);

// Adds the L*a*b* values of count pixels (any count) to sums[0] (L*),
// sums[1] (a*) and sums[2] (b*), each pixel's values those of
// labOfPixelsAvx2, added in lanes and groups of their own and then together:
// the same bits for the same pixels every time, though not those of adding
// them one by one. Only for a processor with AVX2.
void addLabOfPixelsAvx2(const std::uint32_t* argb, std::size_t count, const double* linear, double* sums);

// Adds the L*a*b* values of count pixels to sums as addLabOfPixelsAvx2 does
// where it can run, and one by one elsewhere.
void addLabOfPixels(const std::uint32_t* argb, std::size_t count, double* sums);

// rgbToLab of each of count pixels, in double precision, on any processor
// (through the AVX2 build where it can run).
void labOfPixels(const std::uint32_t* argb, std::size_t count, LabColour* lab);

// rgbToLab of each of count 16-bit colours (red, green, blue 0..65535 as
// v / 65535), the transfer function taken from a table of the 65536 values.
void labOfDeepColours(const std::uint16_t* rgb, std::size_t count, std::size_t stride, LabColour* lab);

// The same values for any count on any processor (through the AVX2 build
// where it can run), rounded to single precision, which is what deltaE2000
// takes them as.
void labOfPixelsAsFloats(const std::uint32_t* argb, std::size_t count, float* L, float* a, float* b);

#endif
