#pragma once

// How "Build List" finds a text's distinct words and decides which the add rule lets in.
//
// A word is held as its letters' collation ranks (WordLetters): one byte each, 1 to 59, so six
// bits hold one and no rank is zero.
//
// Key. The first ten ranks of a word, six bits each, the first one highest, fill the top 60
// bits of a 64-bit number; the lowest four stay zero. A word shorter than a key has zeros
// after its ranks, and as no rank is zero, the key of such a word is the word: those words,
// nine in ten of the words of real text, are found, told apart and sorted by their key alone,
// and their letters are never looked at. Keys compare as their words do, so sorting by key
// sorts the words, and only words that share a whole key look further.
//
// Tables (DistinctWords). The words shorter than a key have a table of their keys alone;
// longer words have one of a tag and a number, the word's letters being compared only when
// the tag agrees. Both are open addressing with linear probing, their sizes powers of two, a
// slot the highest bits of a hash: a short key is keyed with the process's seed and mixed by
// XXH3's last stage, a longer word hashed whole by XXH3 with the seed, so that no text can
// aim at one slot. The words are numbered as they first occur, in 32 bits.
//
// Order (PrefixFilter). The words sorted by key, a radix sort on the key's digits; a stack
// of the words that begin the current one then finds, for each word, whether a longer word
// that begins with it occurs first, which keeps it out. What is left meets the list's
// entries in one pass.

#include "WordLetters.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace WordKey {

constexpr size_t length = 10; // ranks in a key
static_assert(length * letterRankBits <= 64 && letterRankBits == 6);

// The bits of a key that hold the first ranks of a word, as many as given, fewer than a key
// holds.
inline uint64_t mask(size_t ranks)
{
    return ~(~uint64_t(0) >> (letterRankBits * ranks));
}

// The first ranks, six bits each, the first highest, read in one go: ranks must be followed by
// room for a whole key, for a branch on the length would be mispredicted.
inline uint64_t of(const char *ranks)
{
    uint64_t eight = 0;
    std::memcpy(&eight, ranks, sizeof eight);
    eight = __builtin_bswap64(eight);
    // Neighbouring ranks close up, in pairs, then fours, then all eight.
    eight = (eight & 0x3F003F003F003F00) >> 2 | (eight & 0x003F003F003F003F);
    eight = (eight & 0x0FFF00000FFF0000) >> 4 | (eight & 0x00000FFF00000FFF);
    eight = (eight & 0x00FFFFFF00000000) >> 8 | (eight & 0x0000000000FFFFFF);
    const uint64_t ninth = uint8_t(ranks[8]);
    const uint64_t tenth = uint8_t(ranks[9]);
    return (eight << 16) | (ninth << 10) | (tenth << 4);
}

// Zero after a short word's end: the bytes past the word's end are masked off.
inline uint64_t of(const char *ranks, size_t size)
{
    const uint64_t key = of(ranks);
    return size < length ? key & mask(size) : key;
}

} // namespace WordKey
