#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The entries of the word list in their order, and the add rule, without the model around
// them: vorbalin-list needs nothing more. The entries are held one after another in one
// string with where each ends, so a long list costs little beyond its letters.
class WordEntries
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator(const WordEntries *entries, size_t index)
            : m_entries(entries), m_index(index)
        {
        }
        std::string_view operator*() const { return (*m_entries)[m_index]; }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        const WordEntries *m_entries;
        size_t m_index;
    };

    WordEntries() = default;
    // Entries already in their order, from elsewhere.
    explicit WordEntries(const std::vector<std::string> &sorted);
    // Entries already in their order, as their bytes one after another and where each ends.
    WordEntries(std::string bytes, std::vector<size_t> ends);

    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](size_t index) const
    {
        const size_t begin = startOf(index);
        return std::string_view(m_bytes.data() + begin, m_ends[index] - begin);
    }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // The place of the first entry that does not sort before text.
    size_t lowerBound(std::string_view text) const;
    // The first entry after start, wrapping round to start itself, that begins with text
    // without regard to case; -1 when none does. A start outside the list searches from
    // the first entry.
    std::ptrdiff_t findPrefix(std::ptrdiff_t start, std::string_view text) const;
    // Whether the add rule lets the word in: an entry that begins with it keeps it out.
    bool admits(std::string_view word) const;
    // Those of the words the add rule lets in, offered in turn, sorted.
    WordEntries admitted(const std::vector<std::string> &words) const;
    // Those of a list the add rule lets in, the list's entries offered in its order: as these
    // and the list are both in order, one pass over the two.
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
    // Where the entry begins in m_bytes: where the one before it ends.
    size_t startOf(size_t index) const { return index == 0 ? 0 : m_ends[index - 1]; }
    // Room for entries to be appended, and their bytes.
    void reserve(size_t entries, size_t bytes);
    // After the last entry; the caller keeps the order.
    void append(std::string_view entry);
    // The entries of another list from one index up to another, after the last entry.
    void appendRun(const WordEntries &from, size_t first, size_t last);
    template <typename Test> size_t partitionPoint(Test test) const;

    std::string m_bytes;
    std::vector<size_t> m_ends; // where each entry ends in m_bytes
};
