#pragma once

#include "CountedList.h"
#include "ListAdditions.h"
#include "ListFile.h"
#include "WordEntries.h"
#include "WordTally.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ListBuilder;
class StopWords;
class ParallelBuild;

// The list the tool builds, plain or counted: the texts' builds are made for it, what each
// adds is put in, and its lines are written as the one or the other.
class BuiltList
{
public:
    // Stop words, if any, are neither listed nor counted; they stay the caller's.
    BuiltList(WordTally tally, const StopWords *stop) : m_tally(tally), m_stop(stop) {}

    WordTally tally() const { return m_tally; }
    const WordEntries &entries() const;
    size_t size() const { return entries().size(); }

    // The lists of list files, counted or not as this one is, in the order given: a plain
    // one's entries offered to the list, a counted one added to it as a multiset. Where a
    // count would pass 64 bits, the entry is given.
    void startFrom(WordEntries entries);
    std::optional<std::string> startFrom(CountedList counted);

    // What a text's ended build adds; the list is not changed.
    ListAdditions added(ListBuilder &builder) const;
    ListAdditions added(ParallelBuild &build) const;
    // Puts it in. Where a count would pass 64 bits, nothing is put in, and the entry is given.
    std::optional<std::string> take(ListAdditions additions);

    // A frequency list's lines by descending count, from here on.
    void orderByCount() { m_order = m_counted.placesByCount(); }
    // The lines of the entries from one index up to another.
    std::string lines(size_t from, size_t to, const ListFile::Form &form) const;
    std::optional<SaveFileWriter::Failure> save(std::string_view fileName,
                                                const ListFile::Form &form) const;

private:
    WordTally m_tally;
    const StopWords *m_stop;
    WordEntries m_plain;
    CountedList m_counted;
    std::vector<size_t> m_order; // the counted list's places as written; none: list order
};
