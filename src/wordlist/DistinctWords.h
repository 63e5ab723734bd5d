#pragma once

#include "GrowingArray.h"
#include "WordKey.h"
#include "WordTally.h"

#include <cassert>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Inlined: each word's look-up is on the build's hot path.
#define XXH_INLINE_ALL
#include <xxhash.h>

// The distinct words of a text as their ranks, numbered as they first occur, and the two
// tables that find a word among them (WordKey tells why there are two). Part of "Build List":
// only the list builder and the sort see it.
class DistinctWords
{
public:
    // With room for a page of text's words in each table; a table of a part of a text
    // begins smaller, for a part has a table for each first letter.
    explicit DistinctWords(uint64_t seed, size_t slots = pageSlots,
                           WordTally tally = WordTally::Off);
    // A key of this process's own, so that no text can be made to put its words in one slot.
    static uint64_t processSeed();

    // Adds the word unless it is there, to a table that does not count. The ranks must be
    // followed by room for a whole key.
    void add(std::string_view ranks) { addRun<false>(runOf(ranks), 0); }
    // As add, and counts the word so many times more; for a table that counts.
    void addCounted(std::string_view ranks, uint64_t times = 1)
    {
        addRun<true>(runOf(ranks), times);
    }

    // The words of a later part of the text, in their order, after these: those not here
    // already are numbered on; where the tables count, the later one's slots released, the
    // counts add up.
    void addAll(const DistinctWords &later);
    // The share of a sample of so many of a later part's words, spread over them, that are
    // here; 1 for a part too short to sample.
    double shareKnown(const DistinctWords &later, size_t sample) const;
    // The words of later parts after these without a look-up, each table's slots released:
    // a word may then stand more than once, its first occurrence first (mayRepeat). Room is
    // made for them all at once.
    void appendAll(std::vector<DistinctWords> &later);
    // Whether a word may stand again after its first occurrence: the sort folds it then.
    bool mayRepeat() const { return m_repeats; }
    // A word's later occurrence counted for its first; for a table that counts.
    void foldRepeat(uint32_t first, uint32_t repeat) { m_counts[first] += m_counts[repeat]; }

    bool counts() const { return m_tally == WordTally::Counted; }
    // How often the word occurred; for a table that counts, once its slots are released.
    uint64_t countOf(uint32_t word) const { return m_counts[word]; }

    size_t size() const { return m_bounds.size() - 1; }
    std::string_view ranksOf(uint32_t word) const
    {
        return std::string_view(m_ranks.data() + m_bounds[word],
                                m_bounds[word + 1] - m_bounds[word]);
    }
    // For a pass over words in an order of their own, far apart in memory.
    void prefetchBounds(uint32_t word) const { __builtin_prefetch(m_bounds.data() + word); }
    void prefetchRanks(uint32_t word) const { __builtin_prefetch(m_ranks.data() + m_bounds[word]); }
    // The word's key as the look-up made it.
    uint64_t keyOf(uint32_t word) const;
    // The tables go, before the sort needs their room; the words and their counts stay.
    void releaseSlots();

    // 8 KiB a table: a page of text fits in the cache without growing.
    static constexpr size_t pageSlots = 1024;

private:
    // A slot of the longer words: sixteen bits of the hash's other half, which leave one
    // probe in 65,536 to compare a word that is not the one, and the word's number to compare
    // the whole word; the hash is worked out again when the slots grow. The other sixteen
    // count the word where the table counts, in the line the look-up read, what passes them
    // going to the word's count: a count apart cost a tenth of the build's time on real
    // Russian.
    struct LongSlot
    {
        uint16_t tag = 0;
        uint16_t count = 0;
        uint32_t word = 0; // word number + 1; 0 while the slot is free
    };
    static bool isFree(uint64_t shortSlot) { return shortSlot == 0; }
    static bool isFree(const LongSlot &slot) { return slot.word == 0; }

    // A run of letters as ranks, with what finds its slot.
    struct Run
    {
        std::string_view ranks;
        uint64_t key;
        uint64_t hash;
    };

    // Inlined into both scans, the counting one too, which is too large to inline it alone.
    [[gnu::always_inline]] Run runOf(std::string_view ranks) const
    {
        const uint64_t key = WordKey::of(ranks.data(), ranks.size());
        return Run{ranks, key, ranks.size() < WordKey::length ? shortHash(key) : longHash(ranks)};
    }
    // A short word is its key, keyed with this process's seed and mixed by XXH3's own last
    // stage, whose shifts and multiplication spread every bit of the key over the highest
    // ones, where the slot is taken. A plain multiplication by the seed left rigid sets of
    // words, such as every word of four letters, in runs of hundreds of slots under one seed
    // in some hundreds.
    uint64_t shortHash(uint64_t key) const { return XXH3_avalanche(key ^ m_seed); }
    uint64_t longHash(std::string_view ranks) const
    {
        return XXH3_64bits_withSeed(ranks.data(), ranks.size(), m_seed);
    }
    // The slot is found by the hash's high bits; the low ones tell most words apart there.
    static uint16_t tagOf(uint64_t hash) { return uint16_t(hash); }
    // As many of the hash's highest bits as number a table's slots.
    static size_t slotOf(uint64_t hash, size_t tableSize)
    {
        assert(tableSize != 0 && (tableSize & (tableSize - 1)) == 0); // its bits number it
        return size_t(hash >> (__builtin_clzll(tableSize) + 1));
    }

    // Counted or not is settled when the scan is made, so that a plain build pays nothing.
    template <bool Counted> void addRun(const Run &run, uint64_t times)
    {
        if (run.ranks.size() < WordKey::length)
            addShortRun<Counted>(run, times);
        else
            addLongRun(run, times);
    }
    // Most words have been seen before: the look-up is kept apart from the adding, small
    // enough to be inlined into the scan.
    template <bool Counted> void addShortRun(const Run &run, uint64_t times)
    {
        const size_t mask = m_shortSlots.size() - 1;
        size_t at = slotOf(run.hash, mask + 1);
        for (; m_shortSlots[at] != 0; at = (at + 1) & mask) {
            if (m_shortSlots[at] == run.key) {
                if constexpr (Counted)
                    countShort(at, times);
                return;
            }
        }
        addShortWord(at, run, times);
    }
    // A short word's count stands in 32 bits in an array beside the slots, what passes them
    // going to the word's count: beside the key in one slot it made the slots twice as
    // large, and the counting build on real Russian 1.36 times as long as the plain one,
    // against 1.12 so.
    void countShort(size_t slot, uint64_t times)
    {
        const uint64_t sum = m_shortCounts[slot] + times;
        m_shortCounts[slot] = uint32_t(sum);
        if (__builtin_expect(sum >> 32 != 0, 0))
            m_counts[m_shortNumbers[slot]] += sum & ~uint64_t(UINT32_MAX);
    }
    void countLong(LongSlot &slot, uint64_t times)
    {
        const uint64_t sum = slot.count + times;
        slot.count = uint16_t(sum);
        if (__builtin_expect(sum >> 16 != 0, 0))
            m_counts[slot.word - 1] += sum & ~uint64_t(UINT16_MAX);
    }
    bool contains(const Run &run) const;
    void releaseWords();
    void addShortWord(size_t slot, const Run &run, uint64_t times);
    void addLongRun(const Run &run, uint64_t times);
    void addWord(std::string_view ranks);
    // Ranks of so many bytes are bounded in 32 bits, or the table is too long.
    static void checkBounds(size_t rankBytes);
    static bool isCrowded(size_t taken, size_t capacity);
    template <typename Slot, typename Hash> void grow(std::vector<Slot> &table, Hash hash);

    uint64_t m_seed;
    WordTally m_tally;
    bool m_repeats = false;
    // The words' ranks one after another, where each begins, and where the last ends: in 32
    // bits, for at ten million words a bound in 64 took 80 MB, as much as the ranks. A table
    // holds a part's words of one letter, or a text's on one thread; one whose ranks would
    // pass 4 GiB is longer than memory can be (std::length_error).
    GrowingArray<char> m_ranks;
    GrowingArray<uint32_t> m_bounds;
    std::vector<uint64_t> m_shortSlots; // keys of the words shorter than a key; 0 while free
    size_t m_shortWords = 0;
    std::vector<LongSlot> m_longSlots;
    // Where the table counts: beside each short slot its count and the number of its word,
    // and each word's count (of a short word, what passed its slot's until they are released).
    std::vector<uint32_t> m_shortCounts;
    std::vector<uint32_t> m_shortNumbers;
    std::vector<uint64_t> m_counts;
};
