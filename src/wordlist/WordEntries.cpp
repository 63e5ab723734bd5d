#include "WordEntries.h"

#include "CodePage.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// 4,096 entries a block: an Add moves some tens of kilobytes of one block and renumbers a
// few thousand blocks at ten million entries. A block is cut in two at twice as many.
constexpr size_t blockEntries = 4096;
// Where an entry ends in its block is held in 32 bits.
constexpr size_t maxBlockBytes = std::numeric_limits<uint32_t>::max();
// Steps past entries before a search for the place takes over: a search costs some 24
// comparisons at ten million entries, and a built list offered to them may lie far past
// their last, as a Russian text's words past Latin entries.
constexpr size_t longestWalk = 16;

bool before(std::string_view a, std::string_view b)
{
    return CodePage::compare(a, b) < 0;
}

} // namespace

WordEntries::const_iterator::const_iterator(const WordEntries *entries, size_t index)
    : m_entries(entries), m_index(index), m_blockNumber(0), m_block(nullptr), m_offset(0)
{
    if (index >= entries->size())
        return;
    m_blockNumber = entries->blockOf(index);
    m_block = &entries->m_blocks[m_blockNumber];
    m_offset = index - entries->m_firsts[m_blockNumber];
}

WordEntries::const_iterator &WordEntries::const_iterator::operator++()
{
    ++m_index;
    if (++m_offset < m_block->size())
        return *this;
    m_offset = 0;
    ++m_blockNumber;
    m_block =
        m_blockNumber < m_entries->m_blocks.size() ? &m_entries->m_blocks[m_blockNumber] : nullptr;
    return *this;
}

WordEntries::WordEntries(const std::vector<std::string> &sorted)
{
    for (const std::string &entry : sorted)
        append(entry);
}

size_t WordEntries::blockOf(size_t index) const
{
    // The first entries of the blocks, the count left out: the last block that begins at or
    // before the place.
    const auto after = std::upper_bound(m_firsts.begin(), m_firsts.end() - 1, index);
    return size_t(after - m_firsts.begin()) - 1;
}

std::string_view WordEntries::operator[](size_t index) const
{
    const size_t block = blockOf(index);
    return m_blocks[block][index - m_firsts[block]];
}

// Most entries are shorter than a copy of a fixed width, which the compiler does in a move
// or two where a call to copy a few bytes cost some nanoseconds an entry: the lines of ten
// million entries took 0.2 s. Past the block's last bytes and the end of the lines, where a
// wide copy would reach beyond, each entry is copied as long as it is.
void WordEntries::appendEach(std::string &out, size_t from, size_t to, std::string_view after) const
{
    constexpr size_t wide = 16;
    for (size_t block = from < to ? blockOf(from) : m_blocks.size();
         block < m_blocks.size() && m_firsts[block] < to; ++block) {
        const Block &entries = m_blocks[block];
        const size_t first = std::max(from, m_firsts[block]) - m_firsts[block];
        const size_t last = std::min(to, m_firsts[block + 1]) - m_firsts[block];
        const size_t begin = entries.startOf(first);
        const size_t size = entries.startOf(last) - begin + (last - first) * after.size();
        size_t at = out.size();
        out.resize(at + size + wide + after.size());
        char *const into = out.data();
        const char *const bytes = entries.bytes.data();
        for (size_t index = first, start = begin; index < last; ++index) {
            const size_t length = entries.ends[index] - start;
            if (length <= wide && start + wide <= entries.bytes.size())
                std::memcpy(into + at, bytes + start, wide);
            else
                std::memcpy(into + at, bytes + start, length);
            at += length;
            std::memcpy(into + at, after.data(), after.size());
            at += after.size();
            start = entries.ends[index];
        }
        out.resize(at);
    }
}

void WordEntries::append(std::string_view entry)
{
    if (entry.size() > maxBlockBytes)
        throw std::length_error("an entry longer than a block holds");
    if (m_blocks.empty() || m_blocks.back().size() >= blockEntries ||
        m_blocks.back().bytes.size() + entry.size() > maxBlockBytes) {
        // As long as the block before, most likely, and an eighth for a longer one: a block
        // that passed what it had room for took twice the room, and the entries a build
        // spelled stood in 1.4 times their bytes.
        const size_t before = m_blocks.empty() ? 0 : m_blocks.back().bytes.size();
        const size_t likelyBytes = before + before / 8;
        if (m_firsts.empty())
            m_firsts.push_back(0);
        m_blocks.emplace_back();
        m_blocks.back().bytes.reserve(likelyBytes);
        m_firsts.push_back(m_firsts.back());
    }
    Block &last = m_blocks.back();
    last.bytes += entry;
    last.ends.push_back(uint32_t(last.bytes.size()));
    ++m_firsts.back();
}

void WordEntries::reserve(size_t entries)
{
    const size_t blocks = m_blocks.size() + entries / blockEntries + 1;
    m_blocks.reserve(blocks);
    m_firsts.reserve(blocks + 1);
}

void WordEntries::appendAll(WordEntries &&later)
{
    if (later.empty())
        return;
    if (empty()) {
        *this = std::move(later);
        return;
    }
    const size_t offset = size();
    m_firsts.pop_back();
    for (size_t block = 0; block < later.m_blocks.size(); ++block) {
        m_blocks.push_back(std::move(later.m_blocks[block]));
        m_firsts.push_back(offset + later.m_firsts[block]);
    }
    m_firsts.push_back(offset + later.size());
    later = WordEntries();
}

// Where the entries of which the test holds, a first part of them, end.
template <typename Test> size_t WordEntries::partitionPoint(Test test) const
{
    size_t first = 0;
    for (size_t count = size(); count > 0;) {
        const size_t half = count / 2;
        if (test((*this)[first + half])) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

size_t WordEntries::lowerBound(std::string_view text) const
{
    return partitionPoint([text](std::string_view e) { return before(e, text); });
}

std::ptrdiff_t WordEntries::findPrefix(std::ptrdiff_t start, std::string_view text) const
{
    // The entries that begin with text stand together, right where text would go.
    const size_t first = lowerBound(text);
    const size_t last = partitionPoint(
        [text](std::string_view e) { return before(e, text) || CodePage::startsWith(e, text); });
    if (first == last)
        return -1;
    const size_t next = start >= 0 && size_t(start) < size() ? size_t(start) + 1 : 0;
    return std::ptrdiff_t(next >= first && next < last ? next : first);
}

bool WordEntries::admits(std::string_view word) const
{
    return !word.empty() && findPrefix(-1, word) < 0;
}

WordEntries WordEntries::admittedOf(WordEntries sorted) const
{
    if (empty())
        return sorted; // nothing to keep an entry out
    // No entry of a list begins with a later one of it, so only these can keep one out: the
    // entries that begin with it stand together from where it would go, which moves on only.
    // Those kept close up in their block, each right after the one kept before it.
    const_iterator at = begin();
    const const_iterator last = end();
    std::vector<Block> kept;
    kept.reserve(sorted.m_blocks.size());
    for (Block &block : sorted.m_blocks) {
        size_t count = 0;
        size_t keptEnd = 0;
        for (size_t i = 0; i < block.size(); ++i) {
            const std::string_view entry = block[i];
            for (size_t steps = 0; at != last && before(*at, entry); ++at) {
                if (++steps == longestWalk) { // a long way to go: searched for instead
                    at = this->at(std::max(at.index(), lowerBound(entry)));
                    break;
                }
            }
            if (at != last && CodePage::startsWith(*at, entry))
                continue;
            std::memmove(block.bytes.data() + keptEnd, entry.data(), entry.size());
            keptEnd += entry.size();
            block.ends[count++] = uint32_t(keptEnd);
        }
        block.bytes.resize(keptEnd);
        block.ends.resize(count);
        if (count > 0)
            kept.push_back(std::move(block));
    }
    sorted.m_blocks = std::move(kept);
    sorted.m_firsts.clear();
    if (!sorted.m_blocks.empty())
        sorted.renumberFrom(0);
    return sorted;
}

size_t WordEntries::placeFor(std::string_view entry) const
{
    return partitionPoint([entry](std::string_view e) { return !before(entry, e); });
}

void WordEntries::renumberFrom(size_t block)
{
    m_firsts.resize(m_blocks.size() + 1);
    if (block == 0)
        m_firsts[0] = 0;
    for (size_t b = std::max<size_t>(block, 1); b <= m_blocks.size(); ++b)
        m_firsts[b] = m_firsts[b - 1] + m_blocks[b - 1].size();
}

void WordEntries::insert(size_t place, std::string_view entry)
{
    if (place == size()) {
        append(entry);
        return;
    }
    const size_t number = blockOf(place);
    Block &block = m_blocks[number];
    if (block.bytes.size() + entry.size() > maxBlockBytes)
        throw std::length_error("an entry longer than a block holds");
    const size_t index = place - m_firsts[number];
    const size_t at = block.startOf(index);
    block.bytes.insert(at, entry);
    block.ends.insert(block.ends.begin() + std::ptrdiff_t(index), uint32_t(at));
    for (size_t i = index; i < block.size(); ++i)
        block.ends[i] += uint32_t(entry.size());
    for (size_t b = number + 1; b < m_firsts.size(); ++b)
        ++m_firsts[b];
    splitIfFull(number);
}

void WordEntries::splitIfFull(size_t number)
{
    Block &block = m_blocks[number];
    if (block.size() <= 2 * blockEntries)
        return;
    const size_t half = block.size() / 2;
    const size_t cut = block.startOf(half);
    Block tail;
    tail.bytes.assign(block.bytes, cut, std::string::npos);
    tail.ends.reserve(block.size() - half);
    for (size_t i = half; i < block.size(); ++i)
        tail.ends.push_back(uint32_t(block.ends[i] - cut));
    block.bytes.resize(cut);
    block.ends.resize(half);
    m_firsts.insert(m_firsts.begin() + std::ptrdiff_t(number + 1), m_firsts[number] + half);
    m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(number + 1), std::move(tail));
}

void WordEntries::remove(size_t place)
{
    const size_t number = blockOf(place);
    Block &block = m_blocks[number];
    const size_t index = place - m_firsts[number];
    const size_t at = block.startOf(index);
    const size_t length = block.ends[index] - at;
    block.bytes.erase(at, length);
    block.ends.erase(block.ends.begin() + std::ptrdiff_t(index));
    for (size_t i = index; i < block.size(); ++i)
        block.ends[i] -= uint32_t(length);
    for (size_t b = number + 1; b < m_firsts.size(); ++b)
        --m_firsts[b];
    if (block.size() > 0)
        return;
    // No block stays empty: the iterator steps over none.
    m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(number));
    m_firsts.erase(m_firsts.begin() + std::ptrdiff_t(number));
    if (m_blocks.empty())
        m_firsts.clear();
}

void WordEntries::merge(WordEntries sorted)
{
    if (sorted.empty())
        return;
    WordEntries merged = mergedWith(std::move(sorted));
    std::swap(*this, merged);
}

WordEntries WordEntries::mergedWith(WordEntries sorted) const
{
    assert(std::is_sorted(sorted.begin(), sorted.end(), before));
    if (empty()) // nothing to merge with: the new entries are the list
        return sorted;
    WordEntries merged;
    merged.reserve(size() + sorted.size());
    const_iterator old = begin();
    const const_iterator oldEnd = end();
    // Each block of the new entries goes once it is merged: the merge then needs room for
    // the merged list alone, not for it and all the new entries beside it. Should the memory
    // run out, these entries are whole.
    for (Block &block : sorted.m_blocks) {
        for (size_t i = 0; i < block.size(); ++i) {
            const std::string_view entry = block[i];
            for (; old != oldEnd && !before(entry, *old); ++old)
                merged.append(*old);
            merged.append(entry);
        }
        block = Block();
    }
    for (; old != oldEnd; ++old)
        merged.append(*old);
    return merged;
}
