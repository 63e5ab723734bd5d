/*
 * Maps anonymous memory straight from the system, unmaps it once, and drops whole pages early on
 * request.
 */
#include "PageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>

namespace {

size_t pageSize()
{
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

} // namespace

PageBlock::PageBlock(size_t bytes) : m_bytes(bytes)
{
    // mmap refuses a length of zero, so an empty block stays null.
    if (bytes == 0)
        return;
    void *mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    m_data = mapped;
}

PageBlock::~PageBlock()
{
    if (m_data != nullptr)
        munmap(m_data, m_bytes);
}

PageBlock::PageBlock(PageBlock &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_bytes(std::exchange(other.m_bytes, 0))
{
}

PageBlock &PageBlock::operator=(PageBlock &&other) noexcept
{
    // The old mapping leaves with other, whose destructor unmaps it.
    std::swap(m_data, other.m_data);
    std::swap(m_bytes, other.m_bytes);
    return *this;
}

void PageBlock::giveBack(size_t from, size_t to)
{
    const size_t page = pageSize();
    // Rounded inwards, so that bytes outside the range survive: with 4096-byte pages, 5000 to
    // 13000 gives back 8192 to 12288.
    const size_t first = (from + page - 1) / page * page;
    const size_t last = std::min(to, m_bytes) / page * page;
    // Pages the system does not take back stay as they were: nothing is lost but room.
    if (first < last)
        (void)madvise(static_cast<char *>(m_data) + first, last - first, MADV_DONTNEED);
}
