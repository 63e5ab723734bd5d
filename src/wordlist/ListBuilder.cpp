#include "ListBuilder.h"

#include "CodePage.h"
#include "WordLetters.h"
#include "WordList.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

// Inlined: the hash of each word is on the build's hot path.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

constexpr size_t initialSlots = 1024;

// The small letter each letter rank stands for.
struct LettersByRank
{
    std::array<char, 256> letter{};

    LettersByRank()
    {
        for (unsigned char c : wordLetters)
            letter[letterRanks()[c]] = lowerLetter(char(c));
    }
};

const LettersByRank &lettersByRank()
{
    static const LettersByRank instance;
    return instance;
}

// How an entry of the list stands against a word given as ranks.
int compareWithRanks(std::string_view entry, std::string_view ranks)
{
    const unsigned char *rank = CodePage::rankTable();
    const size_t common = std::min(entry.size(), ranks.size());
    for (size_t i = 0; i < common; ++i) {
        const int d =
            rank[static_cast<unsigned char>(entry[i])] - static_cast<unsigned char>(ranks[i]);
        if (d != 0)
            return d;
    }
    return entry.size() < ranks.size() ? -1 : entry.size() > ranks.size() ? 1 : 0;
}

// A key of this process's own, so that no text can be made to put its words in one slot.
XXH64_hash_t hashSeed()
{
    static const XXH64_hash_t seed = [] {
        std::random_device device;
        return (XXH64_hash_t(device()) << 32) | device();
    }();
    return seed;
}

} // namespace

ListBuilder::ListBuilder()
    : m_seed(hashSeed()), m_bounds{0}, m_slots(initialSlots), m_run(chunkBytes + keyLength, '\0'),
      m_ends(chunkBytes / 2 + 1)
{
}

void ListBuilder::feed(std::string_view piece)
{
    for (size_t at = 0; at < piece.size(); at += chunkBytes)
        feedChunk(piece.substr(at, chunkBytes));
}

// One pass without a branch on the letters puts the ranks of the runs one after another in
// a scratch and notes where each ends: a word's end would be mispredicted every few bytes.
// Each run is then looked up a few runs later, once its slot is on its way into the cache.
void ListBuilder::feedChunk(std::string_view chunk)
{
    const unsigned char *ranks = letterRanks();
    const char *p = chunk.data();
    const char *end = p + chunk.size();
    if (!m_pending.empty()) {
        for (; p != end && ranks[uint8_t(*p)] != 0; ++p)
            m_pending += char(ranks[uint8_t(*p)]);
        if (p == end)
            return;
        addPending();
    }

    char *const out = m_run.data();
    uint32_t *const ends = m_ends.data();
    uint32_t letters = 0;
    uint32_t runs = 0;
    bool inRun = false;
    for (; p != end; ++p) {
        const unsigned char rank = ranks[uint8_t(*p)];
        const bool letter = rank != 0;
        out[letters] = char(rank);
        ends[runs] = letters;
        runs += inRun && !letter;
        letters += letter;
        inRun = letter;
    }
    const uint32_t lastEnd = runs == 0 ? 0 : ends[runs - 1];
    m_pending.assign(out + lastEnd, letters - lastEnd); // the word may go on in the next piece

    std::array<Run, lookAhead> ahead;
    for (uint32_t run = 0; run < runs; ++run) {
        Run &next = ahead[run % lookAhead];
        if (run >= lookAhead)
            addRun(next);
        const uint32_t start = run == 0 ? 0 : ends[run - 1];
        next = runOf(std::string_view(out + start, ends[run] - start));
        __builtin_prefetch(&m_slots[next.hash & (m_slots.size() - 1)]);
    }
    for (uint32_t run = runs > lookAhead ? runs - lookAhead : 0; run < runs; ++run)
        addRun(ahead[run % lookAhead]);
}

// The ranks must be followed by room for a whole key: the key is read as one word, and the
// bytes past the run's end are masked off, for a branch on the length would be mispredicted.
ListBuilder::Run ListBuilder::runOf(std::string_view ranks) const
{
    uint64_t key = 0;
    std::memcpy(&key, ranks.data(), sizeof key);
    key = __builtin_bswap64(key); // the first rank highest, so that keys sort as words do
    if (ranks.size() < keyLength)
        key &= ~(~uint64_t(0) >> (8 * ranks.size()));
    return Run{ranks, key, hashOf(key, ranks)};
}

// A short word is its key; a longer one is hashed whole.
uint32_t ListBuilder::hashOf(uint64_t key, std::string_view ranks) const
{
    return uint32_t(ranks.size() < keyLength
                        ? XXH3_64bits_withSeed(&key, sizeof key, m_seed)
                        : XXH3_64bits_withSeed(ranks.data(), ranks.size(), m_seed));
}

void ListBuilder::addPending()
{
    const size_t length = m_pending.size();
    m_pending.append(keyLength, '\0');
    addRun(runOf(std::string_view(m_pending.data(), length)));
    m_pending.clear();
}

// Looks a run of letters up among the distinct words, adding it if it is new.
void ListBuilder::addRun(const Run &run)
{
    const size_t mask = m_slots.size() - 1;
    size_t at = run.hash & mask;
    for (; m_slots[at].word != 0; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (slot.key() != run.key)
            continue;
        // No rank is zero, so a key with room to spare holds the whole word.
        if (run.ranks.size() < keyLength)
            return;
        if (ranksOf(slot.word - 1) == run.ranks)
            return;
    }

    m_ranks += run.ranks;
    m_bounds.push_back(m_ranks.size());
    m_slots[at] = Slot(run.key, uint32_t(words()));
    if (words() * 10 > m_slots.size() * 7)
        grow();
}

void ListBuilder::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.word == 0)
            continue;
        size_t at = hashOf(slot.key(), ranksOf(slot.word - 1)) & mask;
        while (m_slots[at].word != 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

std::vector<uint32_t> ListBuilder::sortedWords() const
{
    struct Keyed
    {
        uint64_t key;
        uint32_t word;
    };
    // The key holds the first ranks, zero after a short word's end.
    std::vector<Keyed> keyed(words());
    for (uint32_t word = 0; word < words(); ++word) {
        const std::string_view ranks = ranksOf(word);
        uint64_t key = 0;
        for (size_t i = 0; i < std::min(keyLength, ranks.size()); ++i)
            key |= uint64_t(uint8_t(ranks[i])) << (8 * (keyLength - 1 - i));
        keyed[word] = Keyed{key, word};
    }
    // By key, a byte at a time from the last, each pass keeping the order of the one before.
    std::vector<Keyed> moved(keyed.size());
    for (unsigned shift = 0; shift < 8 * keyLength && !keyed.empty(); shift += 8) {
        const auto byteOf = [shift](const Keyed &k) { return size_t(k.key >> shift) & 0xFF; };
        std::array<size_t, 257> starts{};
        for (const Keyed &k : keyed)
            ++starts[byteOf(k) + 1];
        if (starts[byteOf(keyed.front()) + 1] == keyed.size())
            continue; // all alike in this byte
        for (size_t b = 1; b < starts.size(); ++b)
            starts[b] += starts[b - 1];
        for (const Keyed &k : keyed)
            moved[starts[byteOf(k)]++] = k;
        keyed.swap(moved);
    }
    // Words that share their whole key go on to the ranks after it.
    for (auto from = keyed.begin(); from != keyed.end();) {
        const auto to = std::find_if(from, keyed.end(),
                                     [key = from->key](const Keyed &k) { return k.key != key; });
        std::sort(from, to, [this](const Keyed &a, const Keyed &b) {
            return ranksOf(a.word) < ranksOf(b.word);
        });
        from = to;
    }
    std::vector<uint32_t> sorted(keyed.size());
    std::transform(keyed.begin(), keyed.end(), sorted.begin(),
                   [](const Keyed &k) { return k.word; });
    return sorted;
}

bool ListBuilder::isPrefix(uint32_t shorter, uint32_t longer) const
{
    const std::string_view s = ranksOf(shorter);
    return ranksOf(longer).substr(0, s.size()) == s;
}

// A word gets past the words of its own text unless a longer word that begins with it
// occurs first: that word was either let in, or refused for an entry that begins with it
// too. In sorted order the words that begin with a word follow it, so a stack of the
// words that begin the current one carries the first occurrence among each one's longer words.
std::vector<bool> ListBuilder::acceptedAmongThemselves(const std::vector<uint32_t> &sorted) const
{
    constexpr uint32_t never = std::numeric_limits<uint32_t>::max();
    std::vector<bool> accepted(words());
    std::vector<uint32_t> firstLonger(words(), never);
    std::vector<uint32_t> stack;
    auto pop = [&] {
        const uint32_t word = stack.back();
        stack.pop_back();
        accepted[word] = firstLonger[word] > word;
        if (!stack.empty()) {
            uint32_t &parent = firstLonger[stack.back()];
            parent = std::min({parent, word, firstLonger[word]});
        }
    };
    for (uint32_t word : sorted) {
        while (!stack.empty() && !isPrefix(stack.back(), word))
            pop();
        stack.push_back(word);
    }
    while (!stack.empty())
        pop();
    return accepted;
}

// The words the add rule lets in, in sorted order, as lowercase entries.
std::vector<std::string> ListBuilder::admitted(const WordList &list) const
{
    const std::vector<uint32_t> sorted = sortedWords();
    const std::vector<bool> accepted = acceptedAmongThemselves(sorted);
    const std::vector<std::string> &entries = list.entries();
    const LettersByRank &letters = lettersByRank();
    std::vector<std::string> result;
    result.reserve(size_t(std::count(accepted.begin(), accepted.end(), true)));
    size_t entry = 0;
    for (uint32_t number : sorted) {
        if (!accepted[number])
            continue;
        const std::string_view ranks = ranksOf(number);
        // Entries that begin with the word stand together, from where the word would go.
        while (entry < entries.size() && compareWithRanks(entries[entry], ranks) < 0)
            ++entry;
        if (entry < entries.size() &&
            compareWithRanks(std::string_view(entries[entry]).substr(0, ranks.size()), ranks) == 0)
            continue;
        std::string &word = result.emplace_back(ranks.size(), '\0');
        std::transform(ranks.begin(), ranks.end(), word.begin(),
                       [&letters](char r) { return letters.letter[uint8_t(r)]; });
    }
    return result;
}

void ListBuilder::finish(WordList &list)
{
    if (!m_pending.empty())
        addPending();
    // The builder is ready for the next text even if this one cannot be put in; the slots go
    // before the sort needs its room.
    ListBuilder done = std::exchange(*this, ListBuilder());
    done.m_slots = {};
    list.insertSorted(done.admitted(list));
}

void ListBuilder::build(WordList &list, std::string_view text)
{
    ListBuilder builder;
    builder.feed(text);
    builder.finish(list);
}
