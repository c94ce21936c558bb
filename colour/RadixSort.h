#ifndef TINTWISE_COLOUR_RADIXSORT_H
#define TINTWISE_COLOUR_RADIXSORT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Least significant digit first radix sort of items by a 32-bit key that
// keyOf(item) gives, in three passes of 11, 11 and 10 bits: linear in the
// number of items, where a comparison sort of a million costs several times
// as much. Stable, so items that arrive in index order leave with equal keys
// still in index order.
template <class T, class KeyOf>
void radixSortByKey(std::vector<T>& items, KeyOf keyOf)
{
    constexpr int DigitBits = 11;
    constexpr std::size_t Buckets = std::size_t(1) << DigitBits;
    const std::size_t n = items.size();
    if (n == 0)
        return;
    std::vector<std::size_t> counts(3 * Buckets, 0);
    for (const T& item : items) {
        const std::uint32_t key = keyOf(item);
        ++counts[key & (Buckets - 1)];
        ++counts[Buckets + ((key >> DigitBits) & (Buckets - 1))];
        ++counts[2 * Buckets + (key >> (2 * DigitBits))];
    }
    std::vector<T> buffer(n);
    T* from = items.data();
    T* to = buffer.data();
    for (int pass = 0; pass < 3; ++pass) {
        const int shift = pass * DigitBits;
        std::size_t* count = counts.data() + pass * Buckets;
        // A digit that all keys share moves nothing.
        if (count[(keyOf(from[0]) >> shift) & (Buckets - 1)] == n)
            continue;
        std::size_t offset = 0;
        for (std::size_t b = 0; b < Buckets; ++b) {
            const std::size_t c = count[b];
            count[b] = offset;
            offset += c;
        }
        for (std::size_t i = 0; i < n; ++i)
            to[count[(keyOf(from[i]) >> shift) & (Buckets - 1)]++] = from[i];
        std::swap(from, to);
    }
    if (from != items.data())
        std::copy(from, from + n, items.data());
}

#endif
