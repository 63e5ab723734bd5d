#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

// Where each of as many parts of a text as asked begins, and where the text ends: each part
// but the first begins after a byte that isCut holds for, as near its even share as it may
// and not before the part before it; a long stretch without one leaves a part empty. The
// parts of a text that "Build List" or a list file's reading share out over threads.
template <typename Cut> std::vector<size_t> textCuts(std::string_view text, size_t parts, Cut isCut)
{
    std::vector<size_t> cuts(parts + 1, text.size());
    cuts[0] = 0;
    for (size_t part = 1; part < parts; ++part) {
        // From the byte before the even share on, so that a share that begins a part already
        // is taken as it is.
        size_t at = std::max(cuts[part - 1], text.size() / parts * part);
        if (at > 0)
            --at;
        while (at < text.size() && !isCut(static_cast<unsigned char>(text[at])))
            ++at;
        cuts[part] = std::min(text.size(), std::max(cuts[part - 1], at + 1));
    }
    return cuts;
}
