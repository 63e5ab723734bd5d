#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

// Records sorted by their 64-bit key, those that share a key by a comparison of their own:
// the words of a text for the prefix filter, the lines of a list file for the add rule.
//
// By key, a digit of twelve bits at a time from the last, each pass keeping the order of the
// one before, with counts that stay in the cache (8 and 10 bits were no faster, measured);
// a digit that all records share costs its count alone. Only the bits from the lowest given
// on are looked at.
template <typename Keyed, typename Less>
void sortByKey(std::vector<Keyed> &keyed, unsigned lowestBit, Less lessWithinKey)
{
    constexpr unsigned digitBits = 12;
    std::vector<Keyed> moved(keyed.size());
    for (unsigned shift = lowestBit; shift < 64 && !keyed.empty(); shift += digitBits) {
        const auto digitOf = [shift](const Keyed &k) {
            return size_t(k.key >> shift) & ((size_t(1) << digitBits) - 1);
        };
        std::array<size_t, (size_t(1) << digitBits) + 1> starts{};
        for (const Keyed &k : keyed)
            ++starts[digitOf(k) + 1];
        if (starts[digitOf(keyed.front()) + 1] == keyed.size())
            continue; // all alike in this digit
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const Keyed &k : keyed)
            moved[starts[digitOf(k)]++] = k;
        keyed.swap(moved);
    }
    for (auto from = keyed.begin(); from != keyed.end();) {
        const auto to = std::find_if(from + 1, keyed.end(),
                                     [key = from->key](const Keyed &k) { return k.key != key; });
        if (to - from > 1)
            std::sort(from, to, lessWithinKey);
        from = to;
    }
}
