/*
 * Holds the one list being built and sends each operation to the plain or the counted container,
 * as the tally fixed at construction says. A build is finished against the current entries and
 * yields additions, which change nothing until they are taken in; lines are then written from
 * whichever container is in use.
 */
#include "BuiltList.h"

#include "ListBuilder.h"
#include "ParallelBuild.h"

const WordEntries &BuiltList::entries() const
{
    return m_tally == WordTally::Counted ? m_counted.entries() : m_plain;
}

void BuiltList::startFrom(WordEntries entries)
{
    m_plain.merge(m_plain.admittedOf(std::move(entries)));
}

std::optional<std::string> BuiltList::startFrom(CountedList counted)
{
    return m_counted.addList(std::move(counted));
}

ListAdditions BuiltList::added(ListBuilder &builder) const
{
    if (m_tally == WordTally::Counted)
        return builder.finishedCounted(entries(), m_stop);
    return ListAdditions{builder.finished(entries(), m_stop), {}, {}};
}

ListAdditions BuiltList::added(ParallelBuild &build) const
{
    if (m_tally == WordTally::Counted)
        return build.finishedCounted(entries(), m_stop);
    return ListAdditions{build.finished(entries(), m_stop), {}, {}};
}

std::optional<std::string> BuiltList::take(ListAdditions additions)
{
    if (m_tally != WordTally::Counted) {
        m_plain.merge(std::move(additions.entries));
        return std::nullopt;
    }
    // The index given back is a place in the list's own entries, so the entry can still be named
    // although additions has been moved from.
    if (const std::optional<size_t> passed = m_counted.add(std::move(additions)))
        return std::string(m_counted.entries()[*passed]);
    return std::nullopt;
}

std::string BuiltList::lines(size_t from, size_t to, const ListFile::Form &form) const
{
    if (m_tally != WordTally::Counted)
        return ListFile::bytes(m_plain, from, to, form);
    if (m_order.empty())
        return ListFile::countedBytes(m_counted, from, to, form);
    // from and to count places in the written order, not in the list: 2 and 5 give the entries at
    // m_order[2], m_order[3] and m_order[4].
    const std::vector<size_t> places(m_order.begin() + std::ptrdiff_t(from),
                                     m_order.begin() + std::ptrdiff_t(to));
    return ListFile::countedBytes(m_counted, places, form);
}

std::optional<SaveFileWriter::Failure> BuiltList::save(std::string_view fileName,
                                                       const ListFile::Form &form) const
{
    return SaveFileWriter::write(fileName, lines(0, size(), form));
}
