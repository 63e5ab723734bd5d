#pragma once

#include "CountedList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "Build List" done the plain way, to check and measure the real one against: every word
// goes through a linear scan of the entries for one that begins with it, then a sorted
// insertion.
namespace ReferenceBuild {

void addWord(std::vector<std::string> &entries, std::string_view word);
// Those of the words the add rule lets in, offered in turn to the list, sorted: each one
// into a sorted set of those let in so far.
WordEntries admitted(const WordEntries &list, const std::vector<std::string> &words);
void build(std::vector<std::string> &entries, std::string_view text);

// A frequency list the plain way: a word equal to an entry, without regard to case, counts
// for it; any other is an entry of its own.
struct Counted
{
    std::string entry;
    uint64_t count;
    bool operator==(const Counted &other) const
    {
        return entry == other.entry && count == other.count;
    }
};
void addCountedWord(std::vector<Counted> &entries, std::string_view word, uint64_t times = 1);
void buildCounted(std::vector<Counted> &entries, std::string_view text);
// The same entries and counts as the program holds them.
CountedList countedList(const std::vector<Counted> &entries);

} // namespace ReferenceBuild
