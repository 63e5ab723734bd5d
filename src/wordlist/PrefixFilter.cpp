#include "PrefixFilter.h"

#include "DistinctWords.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

std::vector<uint32_t> PrefixFilter::acceptedInOrder(const DistinctWords &words)
{
    const PrefixFilter filter(words);
    const std::vector<Keyed> sorted = filter.sortedWords();
    const std::vector<bool> accepted = filter.acceptedAmongThemselves(sorted);
    std::vector<uint32_t> order;
    order.reserve(size_t(std::count(accepted.begin(), accepted.end(), true)));
    for (const Keyed &word : sorted) {
        if (accepted[word.word])
            order.push_back(word.word);
    }
    return order;
}

PrefixFilter::Sorted PrefixFilter::sortedWithAccepted(const DistinctWords &words)
{
    const PrefixFilter filter(words);
    const std::vector<Keyed> sorted = filter.sortedWords();
    Sorted result{{}, filter.acceptedAmongThemselves(sorted)};
    result.order.reserve(sorted.size());
    for (const Keyed &word : sorted)
        result.order.push_back(word.word);
    return result;
}

std::vector<PrefixFilter::Keyed> PrefixFilter::sortedWords() const
{
    std::vector<Keyed> keyed(m_words.size());
    for (uint32_t word = 0; word < m_words.size(); ++word)
        keyed[word] = Keyed{m_words.keyOf(word), word};
    // By key, a digit of twelve bits at a time from the last, each pass keeping the order of
    // the one before: five passes over the key's sixty bits, with counts that stay in the
    // cache (8 and 10 bits were no faster, measured).
    constexpr unsigned digitBits = 12;
    constexpr unsigned unused = 64 - WordKey::length * letterRankBits; // the key's lowest bits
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
            return m_words.ranksOf(a.word) < m_words.ranksOf(b.word);
        });
        from = to;
    }
    return keyed;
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
