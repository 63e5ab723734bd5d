#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

// Records sorted by their 64-bit key, those that share a key by a comparison of their own:
// the words of a text for the prefix filter, the lines of a list file for the add rule. Only
// the bits from the lowest given on are looked at. Two ways, for one order:
//  - sortByKey, with a copy of the records beside them, the faster on one large sort: the
//    lines of a counted list file;
//  - sortByKeyInPlace, with no copy: a first letter of many words in a build on threads,
//    several letters at once; the lines of a list file's text, several runs of them at once.

namespace KeySort {
// Counts of records in 32 bits: they stand on the stacks of the build's threads, and in 64
// the sort in place, 4 KiB of counts a digit, overflowed a stack of 40 KiB on real Russian.
using Count = uint32_t;
template <typename Keyed> void checkCount(const std::vector<Keyed> &keyed)
{
    if (keyed.size() > std::numeric_limits<Count>::max())
        throw std::length_error("more records than 32 bits count");
}
} // namespace KeySort

// By key, a digit of twelve bits at a time from the last, each pass keeping the order of the
// one before, with counts that stay in the cache (8 and 10 bits were no faster, measured);
// a digit that all records share costs its count alone.
template <typename Keyed, typename Less>
void sortByKey(std::vector<Keyed> &keyed, unsigned lowestBit, Less lessWithinKey)
{
    constexpr unsigned digitBits = 12;
    KeySort::checkCount(keyed);
    std::vector<Keyed> moved(keyed.size());
    for (unsigned shift = lowestBit; shift < 64 && !keyed.empty(); shift += digitBits) {
        const auto digitOf = [shift](const Keyed &k) {
            return size_t(k.key >> shift) & ((size_t(1) << digitBits) - 1);
        };
        std::array<KeySort::Count, (size_t(1) << digitBits) + 1> starts{};
        for (const Keyed &k : keyed)
            ++starts[digitOf(k) + 1];
        if (starts[digitOf(keyed.front()) + 1] == keyed.size())
            continue; // all alike in this digit
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (const Keyed &k : keyed)
            moved[starts[digitOf(k)]++] = k;
        keyed.swap(moved);
    }
    const uint64_t looked = ~uint64_t(0) << lowestBit;
    for (auto from = keyed.begin(); from != keyed.end();) {
        const auto to = std::find_if(from + 1, keyed.end(), [&](const Keyed &k) {
            return (k.key & looked) != (from->key & looked);
        });
        if (to - from > 1)
            std::sort(from, to, lessWithinKey);
        from = to;
    }
}

// In place, a digit of eight bits at a time from the highest: a pass counts the records of
// each value of the digit and swaps each into the run of its value, and each run is then
// sorted by the digits after; a digit that all records share costs its count alone. With a
// copy beside them, 16 bytes a word, the letters sorted at once on ten million distinct words
// on fifteen threads raised the peak by 70 MB; in place it is 33 MB lower, as fast there, and
// 16 % slower on a shuffled list of a million lines. A run of fewer records than comparedRun
// is sorted by comparison: a pass clears and sums 257 counts whatever the run, 1.2
// microseconds for 64 records, where comparing them takes 0.6.
namespace KeySort {

constexpr unsigned digitBits = 8;
constexpr size_t digitValues = size_t(1) << digitBits;
constexpr size_t comparedRun = 64;

// The bits from low up to below top.
inline uint64_t bitsBetween(unsigned low, unsigned top)
{
    if (top <= low)
        return 0;
    const uint64_t below = top == 64 ? ~uint64_t(0) : (uint64_t(1) << top) - 1;
    return below & ~((uint64_t(1) << low) - 1);
}

// The records sorted by the bits of their keys from lowestBit up to below top, alike above.
template <typename Keyed, typename Less>
void sortBits(Keyed *first, Keyed *last, unsigned lowestBit, unsigned top, const Less &less)
{
    for (;;) {
        const size_t count = size_t(last - first);
        if (count < 2)
            return;
        if (top <= lowestBit || count < comparedRun) {
            const uint64_t looked = bitsBetween(lowestBit, top);
            std::sort(first, last, [&](const Keyed &a, const Keyed &b) {
                const uint64_t x = a.key & looked;
                const uint64_t y = b.key & looked;
                return x < y || (x == y && less(a, b));
            });
            return;
        }
        const unsigned shift = top > lowestBit + digitBits ? top - digitBits : lowestBit;
        const uint64_t mask = (uint64_t(1) << (top - shift)) - 1;
        const auto digitOf = [shift, mask](const Keyed &k) {
            return size_t(k.key >> shift & mask);
        };
        std::array<Count, digitValues + 1> starts{};
        for (const Keyed *k = first; k != last; ++k)
            ++starts[digitOf(*k) + 1];
        if (starts[digitOf(*first) + 1] == count) { // all alike in this digit
            top = shift;
            continue;
        }
        for (size_t d = 0; d < digitValues; ++d)
            starts[d + 1] += starts[d];
        std::array<Count, digitValues> next;
        std::copy(starts.begin(), starts.end() - 1, next.begin());
        for (size_t d = 0; d < digitValues; ++d) {
            while (next[d] < starts[d + 1]) {
                Keyed k = first[next[d]];
                for (size_t its = digitOf(k); its != d; its = digitOf(k))
                    std::swap(k, first[next[its]++]);
                first[next[d]++] = k;
            }
        }
        for (size_t d = 0; d < digitValues; ++d) {
            if (starts[d + 1] - starts[d] > 1)
                sortBits(first + starts[d], first + starts[d + 1], lowestBit, shift, less);
        }
        return;
    }
}

} // namespace KeySort

template <typename Keyed, typename Less>
void sortByKeyInPlace(Keyed *first, Keyed *last, unsigned lowestBit, Less lessWithinKey)
{
    KeySort::sortBits(first, last, lowestBit, 64, lessWithinKey);
}

template <typename Keyed, typename Less>
void sortByKeyInPlace(std::vector<Keyed> &keyed, unsigned lowestBit, Less lessWithinKey)
{
    KeySort::checkCount(keyed);
    sortByKeyInPlace(keyed.data(), keyed.data() + keyed.size(), lowestBit, lessWithinKey);
}
