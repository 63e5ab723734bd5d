#pragma once

#include "WordEntries.h"

#include <cstdint>
#include <vector>

// What a text adds to a frequency list: its distinct words that are no entry of the list, how
// often each occurred, and how often a word equal to each of the list's own entries did.
struct ListAdditions
{
    WordEntries entries;
    std::vector<uint64_t> counts;     // beside entries
    std::vector<uint64_t> listCounts; // beside the list's entries
};
