#include "ListBuilder.h"

#include "CodePage.h"
#include "WordLetters.h"
#include "WordList.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <random>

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

ListBuilder::ListBuilder() : m_slots(initialSlots) {}

void ListBuilder::feed(std::string_view piece)
{
    const unsigned char *ranks = letterRanks();
    const auto isLetter = [ranks](char c) { return ranks[uint8_t(c)] != 0; };
    const char *p = piece.data();
    const char *end = p + piece.size();
    if (!m_pending.empty()) {
        const char *stop = std::find_if_not(p, end, isLetter);
        m_pending.append(p, stop);
        if (stop == end)
            return;
        addPending();
        p = stop;
    }
    // The ranks of each run go to a scratch as long as the piece, in the same pass.
    if (m_run.size() < piece.size())
        m_run.resize(piece.size());
    char *const run = m_run.data();
    while (p != end) {
        p = std::find_if(p, end, isLetter);
        const char *start = p;
        char *out = run;
        for (unsigned char rank; p != end && (rank = ranks[uint8_t(*p)]) != 0; ++p)
            *out++ = char(rank);
        if (p == end) {
            m_pending.assign(start, p); // the word may go on in the next piece
            return;
        }
        addRun(std::string_view(run, size_t(out - run)));
    }
}

void ListBuilder::addPending()
{
    const unsigned char *ranks = letterRanks();
    std::transform(m_pending.begin(), m_pending.end(), m_pending.begin(),
                   [ranks](char c) { return char(ranks[uint8_t(c)]); });
    addRun(m_pending);
    m_pending.clear();
}

// Looks a run of letters, given as ranks, up among the distinct words, adding it if it is new.
void ListBuilder::addRun(std::string_view run)
{
    const auto hash = uint32_t(XXH3_64bits_withSeed(run.data(), run.size(), hashSeed()));
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    for (; m_slots[at].word != 0; at = (at + 1) & mask) {
        if (m_slots[at].hash != hash)
            continue;
        const Word &known = m_words[m_slots[at].word - 1];
        if (known.length == run.size() &&
            std::memcmp(m_ranks.data() + known.offset, run.data(), run.size()) == 0)
            return;
    }

    Word word{m_ranks.size(), run.size(), 0};
    for (size_t i = 0; i < std::min(keyLength, run.size()); ++i)
        word.key |= uint64_t(uint8_t(run[i])) << (8 * (keyLength - 1 - i));
    m_ranks += run;
    m_words.push_back(word);
    m_slots[at] = Slot{hash, uint32_t(m_words.size())};
    if (m_words.size() * 2 > m_slots.size())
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
        size_t at = slot.hash & mask;
        while (m_slots[at].word != 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

std::string_view ListBuilder::ranksOf(const Word &word) const
{
    return std::string_view(m_ranks).substr(word.offset, word.length);
}

std::vector<uint32_t> ListBuilder::sortedWords() const
{
    struct Keyed
    {
        uint64_t key;
        uint32_t word;
    };
    std::vector<Keyed> keyed(m_words.size());
    for (uint32_t word = 0; word < m_words.size(); ++word)
        keyed[word] = Keyed{m_words[word].key, word};
    std::sort(keyed.begin(), keyed.end(), [this](const Keyed &a, const Keyed &b) {
        if (a.key != b.key)
            return a.key < b.key;
        return ranksOf(m_words[a.word]) < ranksOf(m_words[b.word]);
    });
    std::vector<uint32_t> sorted(keyed.size());
    std::transform(keyed.begin(), keyed.end(), sorted.begin(),
                   [](const Keyed &k) { return k.word; });
    return sorted;
}

bool ListBuilder::isPrefix(uint32_t shorter, uint32_t longer) const
{
    const Word &s = m_words[shorter];
    const Word &l = m_words[longer];
    return s.length <= l.length &&
           std::memcmp(m_ranks.data() + s.offset, m_ranks.data() + l.offset, s.length) == 0;
}

// A word gets past the words of its own text unless a longer word that begins with it
// occurs first: that word was either let in, or refused for an entry that begins with it
// too. In sorted order the words that begin with a word follow it, so a stack of the
// words that begin the current one carries the first occurrence among each one's longer words.
std::vector<bool> ListBuilder::acceptedAmongThemselves(const std::vector<uint32_t> &sorted) const
{
    constexpr uint32_t never = std::numeric_limits<uint32_t>::max();
    std::vector<bool> accepted(m_words.size());
    std::vector<uint32_t> firstLonger(m_words.size(), never);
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
    size_t entry = 0;
    for (uint32_t number : sorted) {
        if (!accepted[number])
            continue;
        const std::string_view ranks = ranksOf(m_words[number]);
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
    list.insertSorted(admitted(list));
    *this = ListBuilder();
}

void ListBuilder::build(WordList &list, std::string_view text)
{
    ListBuilder builder;
    builder.feed(text);
    builder.finish(list);
}
