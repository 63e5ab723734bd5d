#pragma once

#include <cstdint>
#include <vector>

class DistinctWords;
class StopWords;

// The words of a text in sorted order, and of them those that get past the words of their
// own text: a word is kept out when a longer word that begins with it occurs first (the add
// rule refused it, or let in that word, which then refuses it). Part of "Build List"; a
// frequency list takes every word.
//
// Words that stand again after their first occurrence, as tables put together without a
// look-up leave them, are dropped after the sort, their counts going to the first.
class PrefixFilter
{
public:
    // The numbers of the words that get past the others, in sorted order. Stop words, if
    // any, are none of the words: they keep nothing out.
    static std::vector<uint32_t> acceptedInOrder(DistinctWords &words, const StopWords *stop);

    // Every word's number in sorted order, for a count, which keeps every word.
    static std::vector<uint32_t> allInOrder(DistinctWords &words, const StopWords *stop);

private:
    // A word with its first ranks, zero after a short word's end, to sort by.
    struct Keyed
    {
        uint64_t key;
        uint32_t word;
    };

    explicit PrefixFilter(DistinctWords &words) : m_words(words) {}

    std::vector<Keyed> sortedWords(const StopWords *stop);
    bool isRepeat(const Keyed &first, const Keyed &word) const;
    void dropRepeats(std::vector<Keyed> &sorted);
    bool isPrefix(const Keyed &shorter, const Keyed &longer) const;
    std::vector<bool> acceptedAmongThemselves(const std::vector<Keyed> &sorted) const;

    DistinctWords &m_words;
};
