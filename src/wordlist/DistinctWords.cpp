#include "DistinctWords.h"

#include <cstring>
#include <random>
#include <type_traits>
#include <utility>

DistinctWords::DistinctWords(uint64_t seed, size_t slots, WordTally tally)
    : m_seed(seed), m_tally(tally), m_bounds{0}, m_shortSlots(slots), m_longSlots(slots)
{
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
        copy.append(WordKey::length, '\0');
        addOne(std::string_view(copy.data(), length), word);
    }
}

void DistinctWords::addShortWord(size_t slot, const Run &run, uint64_t times)
{
    m_shortSlots[slot] = run.key;
    addWord(run.ranks);
    if (counts()) {
        m_shortNumbers[slot] = uint32_t(size() - 1);
        m_shortCounts[slot] = 0;
        countShort(slot, times);
    }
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
    m_longSlots[at] = LongSlot{tagOf(run.hash), 0, uint32_t(size())};
    if (counts())
        countLong(m_longSlots[at], times);
    if (isCrowded(size() - m_shortWords, m_longSlots.size()))
        grow(m_longSlots,
             [this](const LongSlot &slot) { return longHash(ranksOf(slot.word - 1)); });
}

// A new word counts nothing yet: its slot counts it.
void DistinctWords::addWord(std::string_view ranks)
{
    assert(size() < std::numeric_limits<uint32_t>::max()); // numbered in 32 bits
    m_ranks += ranks;
    m_bounds.push_back(m_ranks.size());
    if (counts())
        m_counts.push_back(0);
}

// Seven slots in ten, where linear probing still finds a word in a probe or two; more made
// no build faster (0.75 and 0.8 were measured).
bool DistinctWords::isCrowded(size_t taken, size_t capacity)
{
    return taken * 10 > capacity * 7;
}

// Doubles a table, each word to its slot anew: the hash is not kept, it is worked out again.
// What stands beside a short slot moves with it.
template <typename Slot, typename Hash>
void DistinctWords::grow(std::vector<Slot> &table, Hash hash)
{
    std::vector<Slot> old(table.size() * 2);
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
    std::memcpy(last, ranks.data(), ranks.size());
    return WordKey::of(last, ranks.size());
}

void DistinctWords::releaseSlots()
{
    if (counts()) { // what the slots counted goes to the words
        for (size_t slot = 0; slot < m_shortSlots.size(); ++slot) {
            if (!isFree(m_shortSlots[slot]))
                m_counts[m_shortNumbers[slot]] += m_shortCounts[slot];
        }
        for (const LongSlot &slot : m_longSlots) {
            if (!isFree(slot))
                m_counts[slot.word - 1] += slot.count;
        }
    }
    std::vector<uint64_t>().swap(m_shortSlots);
    std::vector<LongSlot>().swap(m_longSlots);
    std::vector<uint32_t>().swap(m_shortCounts);
    std::vector<uint32_t>().swap(m_shortNumbers);
}
