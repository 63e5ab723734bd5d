#pragma once

#include "WordEntries.h"

#include <cstddef>
#include <limits>
#include <vector>

// The add rule over the lines of a list file that is not in order, offered in file order to
// an empty list: in one sort and one pass, not one sorted insertion a line.
//
// A line is refused when an earlier line begins with it: that line was either let in, or
// refused for an entry that begins with it too. Sorted, the lines that begin with a line
// follow it, and equal lines stand together with the earliest first; so a stack of the lines
// that begin the current one carries the earliest among each one's longer lines, as the
// words of a text are kept out (PrefixFilter).
class LineAdmission
{
public:
    static constexpr size_t refused = std::numeric_limits<size_t>::max();

    struct Admitted
    {
        WordEntries entries;
        // For each line, the place of the entry it is equal to, or refused; only if asked.
        std::vector<size_t> placeOf;
    };

    enum class Places { Unwanted, Wanted };
    static Admitted of(const WordEntries &lines, Places places);

private:
    // A line with its first bytes' ranks, to sort by, and its place in the file.
    struct Keyed
    {
        uint64_t key;
        size_t line;
    };

    static std::vector<Keyed> sortedLines(const WordEntries &lines);
};
