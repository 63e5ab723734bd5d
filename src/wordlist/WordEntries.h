#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The entries of the word list in their order, and the add rule, without the model around
// them: vorbalin-list needs nothing more.
//
// The entries stand in blocks of a few thousand, each block its entries' bytes one after
// another with where each ends in it, in 32 bits. An Add or a Remove moves one block's bytes
// and renumbers the blocks after it, not the whole list: at ten million entries, one block
// of thousands against a buffer of a hundred megabytes. An entry costs its bytes and four.
// Finding an entry by its place looks for its block among a few thousand; the iterator goes
// from one entry to the next without.
class WordEntries
{
    struct Block
    {
        std::string bytes;
        std::vector<uint32_t> ends;

        size_t size() const { return ends.size(); }
        size_t startOf(size_t index) const { return index == 0 ? 0 : ends[index - 1]; }
        std::string_view operator[](size_t index) const
        {
            const size_t begin = startOf(index);
            return std::string_view(bytes.data() + begin, ends[index] - begin);
        }
    };

public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator(const WordEntries *entries, size_t index);
        std::string_view operator*() const { return (*m_block)[m_offset]; }
        const_iterator &operator++();
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        size_t index() const { return m_index; }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        const WordEntries *m_entries;
        size_t m_index;
        size_t m_blockNumber;
        const Block *m_block;
        size_t m_offset;
    };

    WordEntries() = default;
    // Entries already in their order, from elsewhere.
    explicit WordEntries(const std::vector<std::string> &sorted);

    size_t size() const { return m_firsts.empty() ? 0 : m_firsts.back(); }
    bool empty() const { return size() == 0; }
    std::string_view operator[](size_t index) const;
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    // From an entry's place on.
    const_iterator at(size_t index) const { return const_iterator(this, index); }

    // The entries from one place up to another, each followed by the text given, after what
    // the string holds: a block's entries at a time, not one append each.
    void appendEach(std::string &out, size_t from, size_t to, std::string_view after) const;

    // After the last entry; the caller keeps the order.
    void append(std::string_view entry);
    // Room for so many more entries' blocks, to be appended.
    void reserve(size_t entries);
    // The entries of a list that sorts after these, after the last entry, its blocks taken
    // as they are.
    void appendAll(WordEntries &&later);

    // The place of the first entry that does not sort before text.
    size_t lowerBound(std::string_view text) const;
    // The first entry after start, wrapping round to start itself, that begins with text
    // without regard to case; -1 when none does. A start outside the list searches from
    // the first entry.
    std::ptrdiff_t findPrefix(std::ptrdiff_t start, std::string_view text) const;
    // Whether the add rule lets the word in: an entry that begins with it keeps it out.
    bool admits(std::string_view word) const;
    // Those of a list the add rule lets in, the list's entries offered in its order: as these
    // and the list are both in order, one pass over the two; they close up in place.
    WordEntries admittedOf(WordEntries sorted) const;

    // Where the entry goes: after the entries that do not sort after it.
    size_t placeFor(std::string_view entry) const;
    void insert(size_t place, std::string_view entry);
    void remove(size_t index);
    // Merges sorted entries, none of them equal to one of these.
    void merge(WordEntries sorted);
    // These and the sorted entries, merged; these stay as they are, also when the memory
    // runs out.
    WordEntries mergedWith(WordEntries sorted) const;

private:
    // The number of the block that holds the entry at a place; the last block for the place
    // after the last entry.
    size_t blockOf(size_t index) const;
    // A block that has grown to twice its share is cut in two.
    void splitIfFull(size_t block);
    // The places of the blocks' first entries counted again from a block on.
    void renumberFrom(size_t block);
    template <typename Test> size_t partitionPoint(Test test) const;

    std::vector<Block> m_blocks;
    std::vector<size_t> m_firsts; // each block's first entry's place, and then the count
};
