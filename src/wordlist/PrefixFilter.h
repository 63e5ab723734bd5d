#pragma once

#include <cstdint>
#include <vector>

class DistinctWords;

// The words of a text in sorted order, and of them those that get past the words of their
// own text: a word is kept out when a longer word that begins with it occurs first (the add
// rule refused it, or let in that word, which then refuses it). Part of "Build List".
//
// Words that stand again after their first occurrence, as tables put together without a
// look-up leave them, are dropped after the sort, their counts going to the first.
class PrefixFilter
{
public:
    // The numbers of the words that get past the others, in sorted order.
    static std::vector<uint32_t> acceptedInOrder(DistinctWords &words);

    // Every word's number in sorted order, and by number whether it gets past the others:
    // a word kept out may still be an entry of the list, to be counted for it.
    struct Sorted
    {
        std::vector<uint32_t> order;
        std::vector<bool> accepted;
    };
    static Sorted sortedWithAccepted(DistinctWords &words);

private:
    // A word with its first ranks, zero after a short word's end, to sort by.
    struct Keyed
    {
        uint64_t key;
        uint32_t word;
    };

    explicit PrefixFilter(DistinctWords &words) : m_words(words) {}

    std::vector<Keyed> sortedWords();
    bool isRepeat(const Keyed &first, const Keyed &word) const;
    void dropRepeats(std::vector<Keyed> &sorted);
    bool isPrefix(const Keyed &shorter, const Keyed &longer) const;
    std::vector<bool> acceptedAmongThemselves(const std::vector<Keyed> &sorted) const;

    DistinctWords &m_words;
};
