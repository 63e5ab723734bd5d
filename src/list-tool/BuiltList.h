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
class ParallelBuild;

// The list the tool builds, plain or counted: the texts' builds are made for it, what each
// adds is put in, and its lines are written as the one or the other.
class BuiltList
{
public:
    explicit BuiltList(WordTally tally) : m_tally(tally) {}

    WordTally tally() const { return m_tally; }
    const WordEntries &entries() const;
    size_t size() const { return entries().size(); }

    // The list a list file gives, counted or not as this one is.
    void startFrom(WordEntries entries) { m_plain = std::move(entries); }
    void startFrom(CountedList counted) { m_counted = std::move(counted); }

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
    WordEntries m_plain;
    CountedList m_counted;
    std::vector<size_t> m_order; // the counted list's places as written; none: list order
};
