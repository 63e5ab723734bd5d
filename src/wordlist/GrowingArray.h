#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// From this size up, glibc gives a block a mapping of its own, and vorbalin-list keeps it so.
constexpr size_t mappedBlockBytes = size_t(128) << 10;

// An array of plain values that grows by a quarter, in place where the system can: the ranks
// and bounds of a table of distinct words. A string or vector doubles and copies: on ten
// million distinct words the tables held 147 MB of room for 95 MB of ranks at the end of the
// feed, the peak. Grown by realloc, a block the system maps on its own is moved in its page
// tables, not copied; a smaller one doubles, for a quarter more would copy it four times as
// often.
template <typename T> class GrowingArray
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GrowingArray() = default;
    GrowingArray(const GrowingArray &) = delete;
    GrowingArray &operator=(const GrowingArray &) = delete;
    GrowingArray(GrowingArray &&other) noexcept { swap(other); }
    GrowingArray &operator=(GrowingArray &&other) noexcept
    {
        GrowingArray(std::move(other)).swap(*this);
        return *this;
    }
    ~GrowingArray() { std::free(m_data); }

    size_t size() const { return m_size; }
    const T *data() const { return m_data; }
    const T &operator[](size_t at) const { return m_data[at]; }

    void push_back(T value)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = value;
    }
    void append(const T *values, size_t count)
    {
        if (count == 0)
            return; // an empty array's data may be null, which memcpy may not be given
        if (count > m_capacity - m_size)
            grow(m_size + count);
        std::memcpy(m_data + m_size, values, count * sizeof(T));
        m_size += count;
    }
    // Room for so many in all, and no more.
    void reserve(size_t count)
    {
        if (count > m_capacity)
            resize(count);
    }
    // Empty, and its room given back.
    void release() { GrowingArray().swap(*this); }

    void swap(GrowingArray &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    static constexpr size_t firstCapacity = 16;

    void grow(size_t needed)
    {
        const size_t bytes = m_capacity * sizeof(T);
        // Below a mapping of its own a block lies in the heap, where growing copies it.
        const size_t more = bytes < mappedBlockBytes ? m_capacity : m_capacity / 4;
        resize(std::max({needed, m_capacity + more, firstCapacity}));
    }
    void resize(size_t capacity)
    {
        if (capacity > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        T *grown = static_cast<T *>(std::realloc(m_data, capacity * sizeof(T)));
        if (grown == nullptr)
            throw std::bad_alloc();
        m_data = grown;
        m_capacity = capacity;
    }

    T *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
