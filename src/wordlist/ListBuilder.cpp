#include "ListBuilder.h"

#include "CodePage.h"
#include "LetterBlock.h"
#include "WordEntries.h"
#include "WordLetters.h"
#include "WordList.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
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
    const unsigned char *letterRank = collationRanks();
    const size_t common = std::min(entry.size(), ranks.size());
    for (size_t i = 0; i < common; ++i) {
        const int d = rank[static_cast<unsigned char>(entry[i])] -
                      letterRank[static_cast<unsigned char>(ranks[i])];
        if (d != 0)
            return d;
    }
    return entry.size() < ranks.size() ? -1 : entry.size() > ranks.size() ? 1 : 0;
}

// The bits of a key that hold the first ranks of a word, as many as given, fewer than a key
// holds.
uint64_t keyMask(size_t ranks)
{
    return ~(~uint64_t(0) >> (letterRankBits * ranks));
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

ListBuilder::ListBuilder() : ListBuilder(hashSeed()) {}

ListBuilder::ListBuilder(uint64_t seed)
    : m_seed(seed), m_bounds{0}, m_shortSlots(initialSlots), m_longSlots(initialSlots),
      m_run(new char[chunkBytes + keyLength]), m_edges(new uint32_t[chunkBytes + 1])
{
}

void ListBuilder::feed(std::string_view piece)
{
    for (size_t at = 0; at < piece.size(); at += chunkBytes)
        feedChunk(piece.substr(at, chunkBytes));
}

// One pass puts the letters' ranks in a scratch and notes where each run begins and ends,
// without a branch on each letter, for a word's end would be mispredicted every few bytes;
// then each run is looked up.
void ListBuilder::feedChunk(std::string_view chunk)
{
    // The scratch has room for a whole key past the last run: a key is read in one go.
    Q_ASSERT(chunk.size() <= chunkBytes);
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

    // The ranks go where their letters stand, so each run stays whole in the scratch.
    char *const out = m_run.get();
    uint32_t *const edges = m_edges.get();
    const size_t length = size_t(end - p);
    uint32_t count = 0;
    size_t i = 0;
    // Sixty-four bytes at a time: which are letters, as the bits of one word, and then a run
    // begins or ends wherever a byte differs from the one before it.
    uint64_t before = 0; // the last byte of the block before was a letter
    for (; i + LetterBlock::bytes <= length; i += LetterBlock::bytes) {
        const uint64_t letters = LetterBlock::rank(p + i, out + i);
        for (uint64_t changes = letters ^ (letters << 1 | before); changes != 0;
             changes &= changes - 1)
            edges[count++] = uint32_t(i + size_t(__builtin_ctzll(changes)));
        before = letters >> 63;
    }
    bool inRun = before != 0;
    for (; i < length; ++i) {
        const unsigned char rank = ranks[uint8_t(p[i])];
        const bool letter = rank != 0;
        out[i] = char(rank);
        edges[count] = uint32_t(i);
        count += letter != inRun;
        inRun = letter;
    }
    std::memset(out + length, 0, keyLength); // what a key read past the last run takes in
    for (uint32_t edge = 0; edge + 1 < count; edge += 2)
        addRun(runOf(std::string_view(out + edges[edge], edges[edge + 1] - edges[edge])));
    if (inRun) // the word may go on in the next piece
        m_pending.assign(out + edges[count - 1], length - edges[count - 1]);
}

// The ranks must be followed by room for a whole key: the key is read in one go, and the
// bytes past the run's end are masked off, for a branch on the length would be mispredicted.
ListBuilder::Run ListBuilder::runOf(std::string_view ranks) const
{
    const uint64_t key = keyOf(ranks.data(), ranks.size());
    return Run{ranks, key, ranks.size() < keyLength ? shortHash(key) : longHash(ranks)};
}

// Zero after a short word's end.
uint64_t ListBuilder::keyOf(const char *ranks, size_t length)
{
    const uint64_t key = keyOf(ranks);
    return length < keyLength ? key & keyMask(length) : key;
}

// The first ranks, six bits each, the first highest, so that keys sort as words do.
uint64_t ListBuilder::keyOf(const char *ranks)
{
    static_assert(keyLength * letterRankBits <= 64 && letterRankBits == 6);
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

// A short word is its key, keyed with this process's seed and mixed by XXH3's own last
// stage, whose shifts and multiplication spread every bit of the key over the highest ones,
// where the slot is taken. A plain multiplication by the seed left rigid sets of words, such
// as every word of four letters, in runs of hundreds of slots under one seed in some
// hundreds. A longer word is hashed whole.
uint64_t ListBuilder::shortHash(uint64_t key) const
{
    return XXH3_avalanche(key ^ m_seed);
}

uint64_t ListBuilder::longHash(std::string_view ranks) const
{
    return XXH3_64bits_withSeed(ranks.data(), ranks.size(), m_seed);
}

// The slot is found by the hash's high bits; the low ones tell most words apart there.
uint32_t ListBuilder::tagOf(uint64_t hash)
{
    return uint32_t(hash);
}

void ListBuilder::addPending()
{
    const size_t length = m_pending.size();
    m_pending.append(keyLength, '\0');
    addRun(runOf(std::string_view(m_pending.data(), length)));
    m_pending.clear();
}

// Looks a run of letters up among the distinct words, adding it if it is new. No rank is
// zero, so the key of a word shorter than a key holds the whole word: those words have a table
// of their own, of keys alone, small enough to stay in the cache.
void ListBuilder::addRun(const Run &run)
{
    if (run.ranks.size() < keyLength)
        addShortRun(run);
    else
        addLongRun(run);
}

// Most words have been seen before: the look-up is kept apart from the adding, small enough to
// be inlined into the scan.
void ListBuilder::addShortRun(const Run &run)
{
    const size_t mask = m_shortSlots.size() - 1;
    size_t at = slotOf(run.hash, mask + 1);
    for (; m_shortSlots[at] != 0; at = (at + 1) & mask) {
        if (m_shortSlots[at] == run.key)
            return;
    }
    addShortWord(at, run);
}

void ListBuilder::addShortWord(size_t slot, const Run &run)
{
    m_shortSlots[slot] = run.key;
    addWord(run.ranks);
    if (isCrowded(++m_shortWords, m_shortSlots.size()))
        grow(m_shortSlots, [this](uint64_t key) { return shortHash(key); });
}

void ListBuilder::addLongRun(const Run &run)
{
    const size_t mask = m_longSlots.size() - 1;
    size_t at = slotOf(run.hash, mask + 1);
    for (; m_longSlots[at].word != 0; at = (at + 1) & mask) {
        const LongSlot &slot = m_longSlots[at];
        if (slot.tag == tagOf(run.hash) && ranksOf(slot.word - 1) == run.ranks)
            return;
    }
    addWord(run.ranks);
    m_longSlots[at] = LongSlot{tagOf(run.hash), uint32_t(words())};
    if (isCrowded(words() - m_shortWords, m_longSlots.size()))
        grow(m_longSlots,
             [this](const LongSlot &slot) { return longHash(ranksOf(slot.word - 1)); });
}

void ListBuilder::addWord(std::string_view ranks)
{
    Q_ASSERT(words() < std::numeric_limits<uint32_t>::max()); // the slots number words in 32 bits
    m_ranks += ranks;
    m_bounds.push_back(m_ranks.size());
}

// As many of the hash's highest bits as number a table's slots.
size_t ListBuilder::slotOf(uint64_t hash, size_t tableSize)
{
    Q_ASSERT(tableSize != 0 && (tableSize & (tableSize - 1)) == 0); // its highest bits number it
    return size_t(hash >> (__builtin_clzll(tableSize) + 1));
}

bool ListBuilder::isCrowded(size_t taken, size_t capacity)
{
    return taken * 10 > capacity * 7;
}

// Doubles a table, each word to its slot anew: the hash is not kept, it is worked out again.
template <typename Slot, typename Hash> void ListBuilder::grow(std::vector<Slot> &table, Hash hash)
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

std::vector<ListBuilder::Keyed> ListBuilder::sortedWords() const
{
    // The key as the lookup made it: the first ranks, the first highest, zero after a short
    // word's end. The last words are copied out, for a key is read whole.
    std::vector<Keyed> keyed(words());
    for (uint32_t word = 0; word < words(); ++word) {
        const std::string_view ranks = ranksOf(word);
        if (m_bounds[word] + keyLength <= m_ranks.size()) {
            keyed[word] = Keyed{keyOf(ranks.data(), ranks.size()), word};
        } else {
            char last[keyLength] = {};
            std::memcpy(last, ranks.data(), ranks.size());
            keyed[word] = Keyed{keyOf(last, ranks.size()), word};
        }
    }
    // By key, a digit of twelve bits at a time from the last, each pass keeping the order of
    // the one before.
    constexpr unsigned digitBits = 12;
    constexpr unsigned unused = 64 - keyLength * letterRankBits; // the key's lowest bits
    std::vector<Keyed> moved(keyed.size());
    for (unsigned shift = unused; shift < 64 && !keyed.empty(); shift += digitBits) {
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
    // Words that share their whole key go on to the ranks after it.
    for (auto from = keyed.begin(); from != keyed.end();) {
        const auto to = std::find_if(from, keyed.end(),
                                     [key = from->key](const Keyed &k) { return k.key != key; });
        std::sort(from, to, [this](const Keyed &a, const Keyed &b) {
            return ranksOf(a.word) < ranksOf(b.word);
        });
        from = to;
    }
    return keyed;
}

// Most words are decided by their keys: the ranks of a word shorter than a key stand in its
// key with zeros after them.
bool ListBuilder::isPrefix(const Keyed &shorter, const Keyed &longer) const
{
    const std::string_view s = ranksOf(shorter.word);
    if (s.size() < keyLength)
        return (longer.key & keyMask(s.size())) == shorter.key;
    return longer.key == shorter.key && ranksOf(longer.word).substr(0, s.size()) == s;
}

// A word gets past the words of its own text unless a longer word that begins with it
// occurs first: that word was either let in, or refused for an entry that begins with it
// too. In sorted order the words that begin with a word follow it, so a stack of the
// words that begin the current one carries the first occurrence among each one's longer words.
std::vector<bool> ListBuilder::acceptedAmongThemselves(const std::vector<Keyed> &sorted) const
{
    constexpr uint32_t never = std::numeric_limits<uint32_t>::max();
    std::vector<bool> accepted(words());
    std::vector<uint32_t> firstLonger(words(), never);
    std::vector<Keyed> stack;
    auto pop = [&] {
        const uint32_t word = stack.back().word;
        stack.pop_back();
        accepted[word] = firstLonger[word] > word;
        if (!stack.empty()) {
            uint32_t &parent = firstLonger[stack.back().word];
            parent = std::min({parent, word, firstLonger[word]});
        }
    };
    for (const Keyed &word : sorted) {
        while (!stack.empty() && !isPrefix(stack.back(), word))
            pop();
        stack.push_back(word);
    }
    while (!stack.empty())
        pop();
    return accepted;
}

// The words that get past the words of their own text, in sorted order.
std::vector<uint32_t> ListBuilder::acceptedInOrder() const
{
    const std::vector<Keyed> sorted = sortedWords();
    const std::vector<bool> accepted = acceptedAmongThemselves(sorted);
    std::vector<uint32_t> order;
    order.reserve(size_t(std::count(accepted.begin(), accepted.end(), true)));
    for (const Keyed &word : sorted) {
        if (accepted[word.word])
            order.push_back(word.word);
    }
    return order;
}

// The words the add rule lets in, in sorted order, as lowercase entries.
WordEntries ListBuilder::admitted(const WordEntries &list) const
{
    std::vector<uint32_t> kept = acceptedInOrder(); // thinned out in place
    size_t count = 0;
    size_t bytes = 0;
    size_t entry = 0;
    for (uint32_t number : kept) {
        const std::string_view ranks = ranksOf(number);
        // Entries that begin with the word stand together, from where the word would go.
        while (entry < list.size() && compareWithRanks(list[entry], ranks) < 0)
            ++entry;
        if (entry < list.size() &&
            compareWithRanks(list[entry].substr(0, ranks.size()), ranks) == 0)
            continue;
        kept[count++] = number;
        bytes += ranks.size();
    }
    kept.resize(count);
    // The ranks one after another, then each spelled as its small letter.
    std::string spelled;
    spelled.reserve(bytes);
    std::vector<size_t> ends;
    ends.reserve(kept.size());
    for (uint32_t number : kept) {
        spelled += ranksOf(number);
        ends.push_back(spelled.size());
    }
    const LettersByRank &letters = lettersByRank();
    for (char &c : spelled)
        c = letters.letter[uint8_t(c)];
    return WordEntries(std::move(spelled), std::move(ends));
}

// Ends the text and gives the entries it adds to the list.
WordEntries ListBuilder::finished(const WordEntries &list)
{
    if (!m_pending.empty())
        addPending();
    // The builder is ready for the next text even if this one cannot be put in; the slots go
    // before the sort needs its room.
    ListBuilder done = std::exchange(*this, ListBuilder());
    std::vector<uint64_t>().swap(done.m_shortSlots);
    std::vector<LongSlot>().swap(done.m_longSlots);
    return done.admitted(list);
}

void ListBuilder::finish(WordList &list)
{
    list.insertSorted(finished(list.entries()));
}

void ListBuilder::finish(WordEntries &list)
{
    list.merge(finished(list));
}

void ListBuilder::build(WordList &list, std::string_view text)
{
    ListBuilder builder;
    builder.feed(text);
    builder.finish(list);
}
