#ifndef TINTWISE_COLOUR_RANKKEY_H
#define TINTWISE_COLOUR_RANKKEY_H

#include <cmath>
#include <cstdint>
#include <cstring>

// A difference as an unsigned integer in the same order: positive floats
// order as their bit patterns, negative ones reversed below them. Every NaN
// gets the largest key, after +infinity; a plain "<" on floats is no strict
// weak ordering once a NaN is present, and std::sort may then run past the end
// of the list.
inline std::uint32_t rankKey(float d)
{
    if (std::isnan(d))
        return 0xffffffffu;
    std::uint32_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

#endif
