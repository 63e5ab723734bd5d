#include "ListBuilder.h"

#include "CodePage.h"
#include "DistinctWords.h"
#include "LetterBlock.h"
#include "PrefixFilter.h"
#include "WordEntries.h"
#include "WordLetters.h"
#include "WordList.h"

#include <QtGlobal>

#include <array>
#include <cstring>
#include <random>
#include <utility>

namespace {

// The scratch stays in the cache: 64 KiB of text and its ranks.
constexpr size_t chunkBytes = size_t(1) << 16;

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

// A key of this process's own, so that no text can be made to put its words in one slot.
uint64_t hashSeed()
{
    static const uint64_t seed = [] {
        std::random_device device;
        return (uint64_t(device()) << 32) | device();
    }();
    return seed;
}

} // namespace

ListBuilder::ListBuilder() : ListBuilder(hashSeed()) {}

ListBuilder::ListBuilder(uint64_t seed)
    : m_words(std::make_unique<DistinctWords>(seed)), m_run(new char[chunkBytes + WordKey::length]),
      m_edges(new uint32_t[chunkBytes + 1])
{
}

ListBuilder::ListBuilder(ListBuilder &&) noexcept = default;
ListBuilder &ListBuilder::operator=(ListBuilder &&) noexcept = default;
ListBuilder::~ListBuilder() = default;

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
    std::memset(out + length, 0, WordKey::length); // what a key read past the last run takes in
    DistinctWords &words = *m_words;
    for (uint32_t edge = 0; edge + 1 < count; edge += 2)
        words.add(std::string_view(out + edges[edge], edges[edge + 1] - edges[edge]));
    if (inRun) // the word may go on in the next piece
        m_pending.assign(out + edges[count - 1], length - edges[count - 1]);
}

void ListBuilder::addPending()
{
    const size_t length = m_pending.size();
    m_pending.append(WordKey::length, '\0');
    m_words->add(std::string_view(m_pending.data(), length));
    m_pending.clear();
}

// The words the add rule lets in, in sorted order, as lowercase entries.
WordEntries ListBuilder::admitted(const WordEntries &list) const
{
    std::vector<uint32_t> kept = PrefixFilter::acceptedInOrder(*m_words); // thinned out in place
    size_t count = 0;
    size_t bytes = 0;
    size_t entry = 0;
    for (uint32_t number : kept) {
        const std::string_view ranks = m_words->ranksOf(number);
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
        spelled += m_words->ranksOf(number);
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
    done.m_words->releaseSlots();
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
