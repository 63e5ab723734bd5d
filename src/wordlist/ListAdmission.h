#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DistinctWords;
class WordEntries;

// The last step of "Build List": the text's words that got past each other, in sorted order,
// meet the list's entries, and those the add rule lets in are spelled as lowercase entries.
// The words may come as several sets, each sorted and each sorting before the next, as a text
// built on threads gives them a first letter at a time; each set then meets the entries from
// where its first word would go, on a thread of its own.
class ListAdmission
{
public:
    explicit ListAdmission(const WordEntries &list) : m_list(list) {}

    // The next set; the words and numbers are kept until entries() is done.
    void add(const DistinctWords &words, std::vector<uint32_t> &sorted);
    // The words the list lets in, spelled, the sets on up to as many threads as jobs; each
    // set's numbers are thinned out in place to those let in.
    WordEntries entries(size_t jobs);

private:
    struct Set
    {
        const DistinctWords *words;
        std::vector<uint32_t> *sorted;
    };

    void meet(Set &set) const;

    const WordEntries &m_list;
    std::vector<Set> m_sets;
};
