/*
 * Stores words by open addressing: a run's hash gives the first slot, and linear probing goes on
 * to the word or to a free slot. Short and longer words have separate slots but share one
 * numbering, one array of ranks and one of bounds. Counts gather in the slots and pass to the
 * words when they overflow or when releaseSlots() runs, so countOf() is read after that. Tables
 * are joined either by addAll(), which looks each word up, or by appendAll(), which gives up the
 * slots and with them any further adding.
 */
#include "DistinctWords.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <type_traits>
#include <utility>

// The number of slots must be a power of two above 1: the probes wrap with slots - 1 as a mask,
// and slotOf() would shift by all 64 bits for a single slot.
DistinctWords::DistinctWords(uint64_t seed, size_t slots, WordTally tally)
    : m_seed(seed), m_tally(tally), m_shortSlots(slots), m_longSlots(slots)
{
    // There is one bound more than there are words, so size() is 0 from the start.
    m_bounds.push_back(0);
    if (counts()) {
        m_shortCounts.resize(slots);
        m_shortNumbers.resize(slots);
    }
}

uint64_t DistinctWords::processSeed()
{
    static const uint64_t seed = [] {
        std::random_device device;
        return (uint64_t(device()) << 32) | device();
    }();
    return seed;
}

void DistinctWords::addAll(const DistinctWords &later)
{
    const size_t count = later.size();
    // The last words are copied out: the ranks after them leave no room for a key.
    size_t roomy = count;
    // Bounds never descend, so once one word has room for a key after its beginning, so have the
    // words before it.
    while (roomy > 0 && later.m_bounds[roomy - 1] + WordKey::length > later.m_ranks.size())
        --roomy;
    assert(counts() == later.counts()); // the tables of one build
    const auto addOne = [&](std::string_view ranks, uint32_t word) {
        if (counts())
            addCounted(ranks, later.countOf(word));
        else
            add(ranks);
    };
    for (uint32_t word = 0; word < roomy; ++word)
        addOne(later.ranksOf(word), word);
    for (uint32_t word = uint32_t(roomy); word < count; ++word) {
        std::string copy(later.ranksOf(word));
        const size_t length = copy.size();
        // The length was taken before this, so the padding can be read as part of a key but is not
        // part of the word.
        copy.append(WordKey::length, '\0');
        addOne(std::string_view(copy.data(), length), word);
    }
}

double DistinctWords::shareKnown(const DistinctWords &later, size_t sample) const
{
    const size_t count = later.size();
    size_t sampled = 0;
    size_t known = 0;
    const size_t samples = std::min(sample, count);
    for (size_t n = 0; n < samples; ++n) {
        // Of 10 words, 4 samples take words 0, 2, 5 and 7. As there are no more samples than
        // words, none is taken twice.
        const uint32_t word = uint32_t(n * count / samples);
        if (later.m_bounds[word] + WordKey::length > later.m_ranks.size())
            break; // the last words leave no room for a key
        ++sampled;
        known += contains(runOf(later.ranksOf(word))) ? 1 : 0;
    }
    return sampled == 0 ? 1.0 : double(known) / double(sampled);
}

void DistinctWords::appendAll(std::vector<DistinctWords> &later)
{
    size_t words = size();
    size_t bytes = m_ranks.size();
    for (const DistinctWords &table : later) {
        words += table.size();
        bytes += table.m_ranks.size();
    }
    // Checked before anything is released or moved, so that a throw here leaves the tables as they
    // were.
    checkBounds(bytes);
    releaseSlots();
    m_ranks.reserve(bytes);
    m_bounds.reserve(words + 1);
    if (counts())
        m_counts.reserve(words);
    for (DistinctWords &table : later) {
        table.releaseSlots();
        const uint32_t base = uint32_t(m_ranks.size());
        m_ranks.append(table.m_ranks.data(), table.m_ranks.size());
        // Starts at 1, for the later table's first bound is this one's last. With 10 bytes here,
        // its bounds 0, 3, 7 add 13 and 17.
        for (size_t word = 1; word < table.m_bounds.size(); ++word)
            m_bounds.push_back(base + table.m_bounds[word]);
        m_counts.insert(m_counts.end(), table.m_counts.begin(), table.m_counts.end());
        table.releaseWords(); // its room given back at once
    }
    m_repeats = true;
}

bool DistinctWords::contains(const Run &run) const
{
    if (run.ranks.size() < WordKey::length) {
        const size_t mask = m_shortSlots.size() - 1;
        // The walk ends because isCrowded() has a table grown before it fills, so a free slot
        // remains.
        for (size_t at = slotOf(run.hash, mask + 1); m_shortSlots[at] != 0; at = (at + 1) & mask) {
            if (m_shortSlots[at] == run.key)
                return true;
        }
        return false;
    }
    const size_t mask = m_longSlots.size() - 1;
    for (size_t at = slotOf(run.hash, mask + 1); m_longSlots[at].word != 0; at = (at + 1) & mask) {
        const LongSlot &slot = m_longSlots[at];
        if (slot.tag == tagOf(run.hash) && ranksOf(slot.word - 1) == run.ranks)
            return true;
    }
    return false;
}

void DistinctWords::addShortWord(size_t slot, const Run &run, uint64_t times)
{
    m_shortSlots[slot] = run.key;
    // The word goes in before it is counted: countShort() may carry into the word's own count,
    // which must exist by then.
    addWord(run.ranks);
    if (counts()) {
        m_shortNumbers[slot] = uint32_t(size() - 1);
        m_shortCounts[slot] = 0;
        countShort(slot, times);
    }
    // Growing comes last, for it moves the words and the slot's index no longer holds after it.
    if (isCrowded(++m_shortWords, m_shortSlots.size()))
        grow(m_shortSlots, [this](uint64_t key) { return shortHash(key); });
}

void DistinctWords::addLongRun(const Run &run, uint64_t times)
{
    const size_t mask = m_longSlots.size() - 1;
    size_t at = slotOf(run.hash, mask + 1);
    for (; m_longSlots[at].word != 0; at = (at + 1) & mask) {
        LongSlot &slot = m_longSlots[at];
        if (slot.tag == tagOf(run.hash) && ranksOf(slot.word - 1) == run.ranks) {
            if (counts())
                countLong(slot, times);
            return;
        }
    }
    addWord(run.ranks);
    // After addWord() the size is the new word's number + 1, which is what a slot holds.
    m_longSlots[at] = LongSlot{tagOf(run.hash), 0, uint32_t(size())};
    if (counts())
        countLong(m_longSlots[at], times);
    // Words that are not short are the long ones, so they need no counter of their own.
    if (isCrowded(size() - m_shortWords, m_longSlots.size()))
        grow(m_longSlots,
             [this](const LongSlot &slot) { return longHash(ranksOf(slot.word - 1)); });
}

void DistinctWords::checkBounds(size_t rankBytes)
{
    if (rankBytes > std::numeric_limits<uint32_t>::max())
        throw std::length_error("a table's words past what 32 bits bound");
}

// A new word counts nothing yet: its slot counts it.
void DistinctWords::addWord(std::string_view ranks)
{
    checkBounds(m_ranks.size() + ranks.size());
    m_ranks.append(ranks.data(), ranks.size());
    m_bounds.push_back(uint32_t(m_ranks.size()));
    if (counts())
        m_counts.push_back(0);
}

// Seven slots in ten, where linear probing still finds a word in a probe or two; more made
// no build faster (0.75 and 0.8 were measured).
bool DistinctWords::isCrowded(size_t taken, size_t capacity)
{
    // In whole numbers: of 1024 slots 716 may be taken (7160 against 7168), and the 717th makes
    // the table grow.
    return taken * 10 > capacity * 7;
}

// Doubles a table, each word to its slot anew: the hash is not kept, it is worked out again.
// What stands beside a short slot moves with it.
template <typename Slot, typename Hash>
void DistinctWords::grow(std::vector<Slot> &table, Hash hash)
{
    std::vector<Slot> old(table.size() * 2);
    // From here the table is the empty one of twice the size, and old holds the slots to move.
    old.swap(table);
    const bool besides = std::is_same_v<Slot, uint64_t> && counts();
    std::vector<uint32_t> oldCounts;
    std::vector<uint32_t> oldNumbers;
    if (besides) {
        oldCounts = std::exchange(m_shortCounts, std::vector<uint32_t>(table.size()));
        oldNumbers = std::exchange(m_shortNumbers, std::vector<uint32_t>(table.size()));
    }
    const size_t mask = table.size() - 1;
    for (size_t from = 0; from < old.size(); ++from) {
        if (isFree(old[from]))
            continue;
        size_t at = slotOf(hash(old[from]), mask + 1);
        // The words are distinct, so nothing is compared: the first free slot will do.
        while (!isFree(table[at]))
            at = (at + 1) & mask;
        table[at] = old[from];
        if (besides) {
            m_shortCounts[at] = oldCounts[from];
            m_shortNumbers[at] = oldNumbers[from];
        }
    }
}

uint64_t DistinctWords::keyOf(uint32_t word) const
{
    const std::string_view ranks = ranksOf(word);
    if (m_bounds[word] + WordKey::length <= m_ranks.size())
        return WordKey::of(ranks.data(), ranks.size());
    char last[WordKey::length] = {}; // the last words are copied out: a key is read whole
    // This fits: a word that begins less than a key's length before the end is itself shorter than
    // a key.
    std::memcpy(last, ranks.data(), ranks.size());
    return WordKey::of(last, ranks.size());
}

void DistinctWords::releaseWords()
{
    m_ranks.release();
    m_bounds.release();
    // Without this bound size() would wrap below zero.
    m_bounds.push_back(0);
    std::vector<uint64_t>().swap(m_counts);
}

void DistinctWords::releaseSlots()
{
    if (counts()) { // what the slots counted goes to the words
        for (size_t slot = 0; slot < m_shortSlots.size(); ++slot) {
            // Added, not assigned, for overflow may have gone there before. A long word seen
            // 65,541 times has 65,536 there already and 5 in its slot.
            if (!isFree(m_shortSlots[slot]))
                m_counts[m_shortNumbers[slot]] += m_shortCounts[slot];
        }
        for (const LongSlot &slot : m_longSlots) {
            if (!isFree(slot))
                m_counts[slot.word - 1] += slot.count;
        }
    }
    // With no slots left nothing can be looked up or added, but a second release finds nothing to
    // add and changes no count.
    std::vector<uint64_t>().swap(m_shortSlots);
    std::vector<LongSlot>().swap(m_longSlots);
    std::vector<uint32_t>().swap(m_shortCounts);
    std::vector<uint32_t>().swap(m_shortNumbers);
}
