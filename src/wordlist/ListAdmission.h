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
// The words may come as several sets, each sorted and each sorting before the next, as a text
// built on threads gives them a first letter at a time; each set then meets the entries from
// where its first word would go, on a thread of its own.
class ListAdmission
{
public:
    explicit ListAdmission(const WordEntries &list) : m_list(list) {}

    // The next set; the words and numbers are kept until the set is spelled, when spent is
    // called, if given, for them to go. For a count, the set is every word of a table that
    // counts, with those that got past each other marked.
    void add(const DistinctWords &words, std::vector<uint32_t> &sorted,
             const std::vector<bool> *accepted = nullptr, std::function<void()> spent = {});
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
        const std::vector<bool> *accepted; // none: all of them
        std::function<void()> spent;
    };

    // The set's words thinned out to those let in; those equal to an entry counted for it.
    void meet(Set &set, std::vector<uint64_t> *listCounts) const;
    static WordEntries spelledSet(const Set &set);
    WordEntries spelled(size_t jobs, std::vector<uint64_t> *counts,
                        std::vector<uint64_t> *listCounts);

    const WordEntries &m_list;
    std::vector<Set> m_sets;
};
