#ifndef TINTWISE_TABLES_FLATARRAY_H
#define TINTWISE_TABLES_FLATARRAY_H

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <type_traits>

// A growable array of a trivially copyable type that grows through realloc.
// A large block (which the C library maps on its own) then grows in place or
// is moved by remapping its pages, never by a copy beside the old block: a
// table of millions of entries loads without a moment holding its arrays
// twice. 64-bit sizes throughout.
template <typename T>
class FlatArray
{
    static_assert(std::is_trivially_copyable<T>::value, "FlatArray moves its items as bytes");

public:
    FlatArray() = default;
    ~FlatArray() { std::free(m_data); }
    FlatArray(const FlatArray&) = delete;
    FlatArray& operator=(const FlatArray&) = delete;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](size_t index) { return m_data[index]; }
    const T& operator[](size_t index) const { return m_data[index]; }

    void reserve(size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        void* grown = std::realloc(m_data, capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        m_data = static_cast<T*>(grown);
        m_capacity = capacity;
    }
    void push_back(const T& item)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = item;
    }
    // Appends count items from items (which must not lie in this array).
    void append(const T* items, size_t count)
    {
        if (m_size + count > m_capacity)
            grow(m_size + count);
        if (count > 0)
            std::memcpy(m_data + m_size, items, count * sizeof(T));
        m_size += count;
    }
    void insert(size_t index, const T& item)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        std::memmove(m_data + index + 1, m_data + index, (m_size - index) * sizeof(T));
        m_data[index] = item;
        ++m_size;
    }
    void erase(size_t index)
    {
        std::memmove(m_data + index, m_data + index + 1, (m_size - index - 1) * sizeof(T));
        --m_size;
    }
    // Only shrinks; the capacity stays.
    void truncate(size_t size)
    {
        if (size < m_size)
            m_size = size;
    }
    // Empties the array and gives its memory back.
    void release()
    {
        std::free(m_data);
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }
    void swap(FlatArray& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    void grow(size_t needed)
    {
        // Half as much again: the pages not yet written hold no memory, and
        // a remapping move costs no copy, so growth need not be greedy.
        size_t capacity = m_capacity + m_capacity / 2;
        if (capacity < needed)
            capacity = needed;
        if (capacity < 16)
            capacity = 16;
        reserve(capacity);
    }

    T* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

#endif
