#include "colour/LabArrays.h"

namespace {

std::size_t padded(std::size_t count)
{
    return (count + LabArrays::Padding - 1) / LabArrays::Padding * LabArrays::Padding;
}

} // namespace

void LabArrays::reserve(std::size_t count)
{
    m_L.reserve(padded(count));
    m_a.reserve(padded(count));
    m_b.reserve(padded(count));
}

void LabArrays::append(const LabColour& lab)
{
    if (m_size == m_L.size()) {
        const std::size_t length = padded(m_size + 1);
        m_L.resize(length, 0.0f);
        m_a.resize(length, 0.0f);
        m_b.resize(length, 0.0f);
    }
    m_L[m_size] = static_cast<float>(lab.L);
    m_a[m_size] = static_cast<float>(lab.a);
    m_b[m_size] = static_cast<float>(lab.b);
    ++m_size;
}


LabColour LabArrays::at(std::size_t index) const
{
    return LabColour{m_L[index], m_a[index], m_b[index]};
}
