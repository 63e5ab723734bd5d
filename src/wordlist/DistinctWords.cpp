#include "DistinctWords.h"

#include <cstring>
#include <random>

DistinctWords::DistinctWords(uint64_t seed, size_t slots)
    : m_seed(seed), m_bounds{0}, m_shortSlots(slots), m_longSlots(slots)
{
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
    for (uint32_t word = 0; word < roomy; ++word)
        add(later.ranksOf(word));
    for (uint32_t word = uint32_t(roomy); word < count; ++word) {
        std::string copy(later.ranksOf(word));
        const size_t length = copy.size();
        copy.append(WordKey::length, '\0');
        add(std::string_view(copy.data(), length));
    }
}

void DistinctWords::addShortWord(size_t slot, const Run &run)
{
    m_shortSlots[slot] = run.key;
    addWord(run.ranks);
    if (isCrowded(++m_shortWords, m_shortSlots.size()))
        grow(m_shortSlots, [this](uint64_t key) { return shortHash(key); });
}

void DistinctWords::addLongRun(const Run &run)
{
    const size_t mask = m_longSlots.size() - 1;
    size_t at = slotOf(run.hash, mask + 1);
    for (; m_longSlots[at].word != 0; at = (at + 1) & mask) {
        const LongSlot &slot = m_longSlots[at];
        if (slot.tag == tagOf(run.hash) && ranksOf(slot.word - 1) == run.ranks)
            return;
    }
    addWord(run.ranks);
    m_longSlots[at] = LongSlot{tagOf(run.hash), uint32_t(size())};
    if (isCrowded(size() - m_shortWords, m_longSlots.size()))
        grow(m_longSlots,
             [this](const LongSlot &slot) { return longHash(ranksOf(slot.word - 1)); });
}

void DistinctWords::addWord(std::string_view ranks)
{
    assert(size() < std::numeric_limits<uint32_t>::max()); // numbered in 32 bits
    m_ranks += ranks;
    m_bounds.push_back(m_ranks.size());
}

// Seven slots in ten, where linear probing still finds a word in a probe or two; more made
// no build faster (0.75 and 0.8 were measured).
bool DistinctWords::isCrowded(size_t taken, size_t capacity)
{
    return taken * 10 > capacity * 7;
}

// Doubles a table, each word to its slot anew: the hash is not kept, it is worked out again.
template <typename Slot, typename Hash>
void DistinctWords::grow(std::vector<Slot> &table, Hash hash)
{
    std::vector<Slot> old(table.size() * 2);
    old.swap(table);
    const size_t mask = table.size() - 1;
    for (const Slot &slot : old) {
        if (isFree(slot))
            continue;
        size_t at = slotOf(hash(slot), mask + 1);
        while (!isFree(table[at]))
            at = (at + 1) & mask;
        table[at] = slot;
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
    std::vector<uint64_t>().swap(m_shortSlots);
    std::vector<LongSlot>().swap(m_longSlots);
}
