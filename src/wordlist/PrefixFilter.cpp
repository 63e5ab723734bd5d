#include "PrefixFilter.h"

#include "DistinctWords.h"
#include "KeySort.h"
#include "StopWords.h"

#include <algorithm>
#include <limits>

std::vector<uint32_t> PrefixFilter::acceptedInOrder(DistinctWords &words, const StopWords *stop)
{
    PrefixFilter filter(words);
    const std::vector<Keyed> sorted = filter.sortedWords(stop);
    const std::vector<bool> accepted = filter.acceptedAmongThemselves(sorted);
    std::vector<uint32_t> order;
    order.reserve(size_t(std::count(accepted.begin(), accepted.end(), true)));
    for (const Keyed &word : sorted) {
        if (accepted[word.word])
            order.push_back(word.word);
    }
    return order;
}

std::vector<uint32_t> PrefixFilter::allInOrder(DistinctWords &words, const StopWords *stop)
{
    const std::vector<Keyed> sorted = PrefixFilter(words).sortedWords(stop);
    std::vector<uint32_t> order;
    order.reserve(sorted.size());
    for (const Keyed &word : sorted)
        order.push_back(word.word);
    return order;
}

namespace {

// Fewer words than this are sorted with a copy beside them, of a mebibyte at most: 1 MiB of
// Russian in 8 parts built in 3.66-3.94 ms so, against 3.79-4.33 in place. The letters of
// ten million distinct words, some 190,000 words each, are sorted in place.
constexpr size_t copiedBelow = size_t(1) << 16;

} // namespace

std::vector<PrefixFilter::Keyed> PrefixFilter::sortedWords(const StopWords *stop)
{
    std::vector<Keyed> keyed(m_words.size());
    for (uint32_t word = 0; word < m_words.size(); ++word)
        keyed[word] = Keyed{m_words.keyOf(word), word};
    // The key's lowest bits are none of its ranks'; words that share their whole key go on
    // to the ranks after it, and equal words by when they occur, the first first.
    constexpr unsigned unused = 64 - WordKey::length * letterRankBits;
    const auto byRanks = [this](const Keyed &a, const Keyed &b) {
        const int order = m_words.ranksOf(a.word).compare(m_words.ranksOf(b.word));
        return order < 0 || (order == 0 && a.word < b.word);
    };
    if (keyed.size() < copiedBelow)
        sortByKey(keyed, unused, byRanks);
    else
        sortByKeyInPlace(keyed, unused, byRanks);
    if (m_words.mayRepeat())
        dropRepeats(keyed);
    if (stop != nullptr && !stop->empty())
        keyed.erase(std::remove_if(
                        keyed.begin(), keyed.end(),
                        [&](const Keyed &word) { return stop->has(m_words.ranksOf(word.word)); }),
                    keyed.end());
    return keyed;
}

bool PrefixFilter::isRepeat(const Keyed &first, const Keyed &word) const
{
    return first.key == word.key && m_words.ranksOf(first.word) == m_words.ranksOf(word.word);
}

// A sorted word equal to the one before it is a later occurrence of that one.
void PrefixFilter::dropRepeats(std::vector<Keyed> &sorted)
{
    size_t kept = 0;
    for (size_t at = 0; at < sorted.size(); ++at) {
        if (kept > 0 && isRepeat(sorted[kept - 1], sorted[at])) {
            if (m_words.counts())
                m_words.foldRepeat(sorted[kept - 1].word, sorted[at].word);
            continue;
        }
        sorted[kept++] = sorted[at];
    }
    sorted.resize(kept);
}

// Most words are decided by their keys: the ranks of a word shorter than a key stand in its
// key with zeros after them.
bool PrefixFilter::isPrefix(const Keyed &shorter, const Keyed &longer) const
{
    const std::string_view s = m_words.ranksOf(shorter.word);
    if (s.size() < WordKey::length)
        return (longer.key & WordKey::mask(s.size())) == shorter.key;
    return longer.key == shorter.key && m_words.ranksOf(longer.word).substr(0, s.size()) == s;
}

// A word gets past the words of its own text unless a longer word that begins with it
// occurs first: that word was either let in, or refused for an entry that begins with it
// too. In sorted order the words that begin with a word follow it, so a stack of the
// words that begin the current one carries the first occurrence among each one's longer words.
std::vector<bool> PrefixFilter::acceptedAmongThemselves(const std::vector<Keyed> &sorted) const
{
    constexpr uint32_t never = std::numeric_limits<uint32_t>::max();
    std::vector<bool> accepted(m_words.size());
    std::vector<uint32_t> firstLonger(m_words.size(), never);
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
