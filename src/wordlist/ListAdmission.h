#pragma once

#include "ListAdditions.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class DistinctWords;
class WordEntries;

// The last step of "Build List": the text's words that got past each other, in sorted order,
// meet the list's entries, and those the add rule lets in are spelled as lowercase entries.
// A count keeps every word instead: one equal to an entry is counted for it, and any other
// is an entry of its own, whatever it begins or whatever begins it.
// The words may come as several sets, each sorted and each sorting before the next, as a text
// built on threads gives them a first letter at a time; each set then meets the entries from
// where its first word would go, on a thread of its own.
class ListAdmission
{
public:
    explicit ListAdmission(const WordEntries &list) : m_list(list) {}

    // The next set; the words and numbers are kept until the set is spelled, when spent is
    // called, if given, for them to go. For a count, the set is every word of a table that
    // counts.
    void add(const DistinctWords &words, std::vector<uint32_t> &sorted,
             std::function<void()> spent = {});
    // The words the list lets in, spelled, the sets on up to as many threads as jobs; each
    // set's numbers are thinned out in place to those let in.
    WordEntries entries(size_t jobs);
    // As entries, with the counts; the sets must all be counted.
    ListAdditions countedEntries(size_t jobs);

private:
    struct Set
    {
        const DistinctWords *words;
        std::vector<uint32_t> *sorted;
        std::function<void()> spent;
    };

    // The set's words thinned out to those let in; for a count, to those no entry is, the
    // others counted for their entries.
    void meet(Set &set, std::vector<uint64_t> *listCounts) const;
    static WordEntries spelledSet(const Set &set);
    WordEntries spelled(size_t jobs, std::vector<uint64_t> *counts,
                        std::vector<uint64_t> *listCounts);

    const WordEntries &m_list;
    std::vector<Set> m_sets;
};
