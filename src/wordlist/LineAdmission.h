#pragma once

#include "WordEntries.h"

#include <cstddef>
#include <limits>
#include <string_view>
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
    static Admitted of(const WordEntries &entries, Places places);

private:
    struct Keyed;
    using Lines = std::vector<std::string_view>;

    static std::vector<Keyed> sortedLines(const Lines &lines);
    static bool isEqual(const Lines &lines, const Keyed &a, const Keyed &b);
    static bool begins(const Lines &lines, const Keyed &prefix, const Keyed &line);
};
