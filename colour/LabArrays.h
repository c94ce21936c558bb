#ifndef TINTWISE_COLOUR_LABARRAYS_H
#define TINTWISE_COLOUR_LABARRAYS_H

#include "colour/ColourTypes.h"

#include <cstddef>
#include <vector>

// The L*a*b* values of many colours as three arrays, one per component (a
// structure of arrays), so that a vector kernel loads a component of several
// entries with one instruction. They are held in single precision, which is
// what deltaE2000 rounds its inputs to, so nothing is lost.
//
// The arrays are padded with zeros to a whole number of Padding entries: a
// kernel may read whole vectors past size().
class LabArrays
{
public:
    static constexpr std::size_t Padding = 8;

    LabArrays() = default;

    void reserve(std::size_t count);
    void append(const LabColour& lab);

    std::size_t size() const { return m_size; }
    const float* L() const { return m_L.data(); }
    const float* a() const { return m_a.data(); }
    const float* b() const { return m_b.data(); }
    // The colour at index as deltaE2000 sees it.
    LabColour at(std::size_t index) const;

private:
    std::size_t m_size = 0;
    std::vector<float> m_L;
    std::vector<float> m_a;
    std::vector<float> m_b;
};

#endif
