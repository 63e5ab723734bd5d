#pragma once

#include <cstddef>

// Memory mapped for one array alone, whose pages it gives back as they are done with while
// the rest stands: what the heap would keep for itself after a free, and what a free of part
// of a block cannot give back at all.
class PageBlock
{
public:
    PageBlock() = default;
    // At least so many bytes, zeros; throws std::bad_alloc when the system has none.
    explicit PageBlock(size_t bytes);
    ~PageBlock();
    PageBlock(PageBlock &&other) noexcept;
    PageBlock &operator=(PageBlock &&other) noexcept;
    PageBlock(const PageBlock &) = delete;
    PageBlock &operator=(const PageBlock &) = delete;

    void *data() const { return m_data; }
    // The whole pages between two offsets go back to the system; they read as zeros after.
    void giveBack(size_t from, size_t to);

private:
    void *m_data = nullptr;
    size_t m_bytes = 0;
};
