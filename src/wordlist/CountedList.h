#pragma once

#include "ListAdditions.h"
#include "WordEntries.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A frequency list: the entries, and beside each how often a word equal to it occurred in
// the texts built, and in the counted lists it started from.
class CountedList
{
public:
    CountedList() = default;
    CountedList(WordEntries entries, std::vector<uint64_t> counts);

    const WordEntries &entries() const { return m_entries; }
    const std::vector<uint64_t> &counts() const { return m_counts; }

    // What a text's build adds: its counts of these entries, then its own entries merged in
    // with theirs. Where a count would pass 64 bits, nothing is added and the place of the
    // entry it is is given.
    std::optional<size_t> add(ListAdditions additions);
    // Another frequency list added, as multisets add: an entry equal to one of these, without
    // regard to case, counts for it, and any other is an entry of its own. Where a count
    // would pass 64 bits, nothing is added and the entry of the other list is given.
    std::optional<std::string> addList(CountedList other);
    // The entries equal to one of these, without regard to case, taken out with their counts.
    void remove(const WordEntries &words);
    // The entries' places by descending count, those of one count in list order.
    std::vector<size_t> placesByCount() const;

private:
    WordEntries m_entries;
    std::vector<uint64_t> m_counts;
};
