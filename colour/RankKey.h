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

// The difference a rank key was made from (a NaN key gives a NaN).
inline float differenceOfRankKey(std::uint32_t key)
{
    const std::uint32_t bits = (key & 0x80000000u) ? (key & 0x7fffffffu) : ~key;
    float d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// One key for a ranked row: by difference, then by table index, so equal
// differences keep table order.
inline std::uint64_t rowRankKey(float d, std::uint32_t index)
{
    return (std::uint64_t(rankKey(d)) << 32) | index;
}

// The difference of a row key.
inline float differenceOfRowKey(std::uint64_t key)
{
    return differenceOfRankKey(static_cast<std::uint32_t>(key >> 32));
}

#endif
