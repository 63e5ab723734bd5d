#pragma once

#include "WordEntries.h"

#include <cstddef>
#include <cstdint>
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
//
// Each line is sorted as a record of 12 bytes: the ranks of its first seven bytes and its
// length as far as a byte counts it, which settle most comparisons without reading the
// line, and its place. Of a text, the place is where the line begins in it, and nothing
// else is held beside the text; the records stand in pages of their own, given back as the
// lines let in are copied out. A Merge List of a million shuffled lines of five bytes raised
// the program's peak by 9.3 times the file's size with the lines as entries, their views and
// a sort with a copy; by 4.1-4.3 with records of 16 bytes on the heap; by 2.3-2.6 so.
class LineAdmission
{
public:
    static constexpr size_t refused = std::numeric_limits<size_t>::max();
    // The most bytes of a text whose lines' places 32 bits hold.
    static constexpr size_t largestText = std::numeric_limits<uint32_t>::max();

    struct Admitted
    {
        WordEntries entries;
        // For each line, the place of the entry it is equal to, or refused; only if asked.
        std::vector<size_t> placeOf;
    };

    enum class Places { Unwanted, Wanted };
    // The entries given, as the lines in file order.
    static Admitted of(const WordEntries &entries, Places places);
    // The lines of a list file's text in the code page, of at most largestText bytes, each
    // as ListLines reads it, empty ones none; read and sorted in parts on up to as many
    // threads as jobs.
    static WordEntries ofText(std::string_view text, size_t jobs);
};
