#pragma once

#include "WordEntries.h"

#include <cstdint>
#include <vector>

// What a text adds to a list, counted: the entries its words add, how often each occurred,
// and how often a word equal to each of the list's own entries did. A word that the add rule
// refuses for a longer entry counts for none.
struct ListAdditions
{
    WordEntries entries;
    std::vector<uint64_t> counts;     // beside entries
    std::vector<uint64_t> listCounts; // beside the list's entries
};
