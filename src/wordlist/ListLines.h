#pragma once

#include <string_view>

// The lines of a list file: each ends in CR LF, as the program writes them, or in a lone CR
// or a lone LF, as other programs may.
namespace ListLines {

constexpr std::string_view end = "\r\n";

// Each line in turn, empty ones too, without its end; it stops where the visit says so.
template <typename Visit> void forEach(std::string_view bytes, Visit visit)
{
    const char *const last = bytes.data() + bytes.size();
    for (const char *start = bytes.data(); start < last;) {
        // A plain loop: a line is a word or two, and find_first_of looks up each byte in
        // the set with a memchr of its own.
        const char *stop = start;
        while (stop < last && *stop != end[0] && *stop != end[1])
            ++stop;
        if (!visit(std::string_view(start, size_t(stop - start))) || stop == last)
            return;
        start = stop + (last - stop >= 2 && stop[0] == end[0] && stop[1] == end[1] ? 2 : 1);
    }
}

} // namespace ListLines
