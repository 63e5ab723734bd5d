/*
 * Holds entries and their counts as two parallel arrays, the count at a place belonging to the
 * entry at the same place. Merging and removing build a new pair of arrays and move both into the
 * members at the end, so the two stay in step. Adding a list and removing words each walk two
 * lists side by side and rely on both standing in the order of CodePage::compare.
 */
#include "CountedList.h"

#include "CodePage.h"

#include <algorithm>
#include <numeric>
#include <utility>

CountedList::CountedList(WordEntries entries, std::vector<uint64_t> counts)
    : m_entries(std::move(entries)), m_counts(std::move(counts))
{
}

std::optional<size_t> CountedList::add(ListAdditions additions)
{
    // The sums are made in the caller's additions, not in m_counts, so an overflow at a late place
    // leaves this list unchanged. There may be no more listCounts than entries here.
    std::vector<uint64_t> &sums = additions.listCounts;
    for (size_t place = 0; place < sums.size(); ++place) {
        if (__builtin_add_overflow(sums[place], m_counts[place], &sums[place]))
            return place;
    }
    if (m_entries.empty()) { // the first text's build: its entries are the list
        m_entries = std::move(additions.entries);
        m_counts = std::move(additions.counts);
        return std::nullopt;
    }
    // The new entries are none of these: an entry of the merged list that is the next old
    // one byte for byte is that one, and any other the next new one.
    WordEntries merged = m_entries.mergedWith(std::move(additions.entries));
    std::vector<uint64_t> counts;
    counts.reserve(merged.size());
    auto old = m_entries.begin();
    size_t added = 0;
    // With old entries a and c, sums 5 and 2, and a new b counted 1, the merged a, b, c get 5, 1,
    // 2.
    for (std::string_view entry : merged) {
        if (old != m_entries.end() && entry == *old) {
            counts.push_back(sums[old.index()]);
            ++old;
        } else {
            counts.push_back(additions.counts[added++]);
        }
    }
    m_entries = std::move(merged);
    m_counts = std::move(counts);
    return std::nullopt;
}

// One pass over both, in list order.
std::optional<std::string> CountedList::addList(CountedList other)
{
    if (m_entries.empty()) {
        *this = std::move(other);
        return std::nullopt;
    }
    WordEntries entries;
    std::vector<uint64_t> counts;
    entries.reserve(m_entries.size() + other.m_entries.size());
    counts.reserve(m_entries.size() + other.m_entries.size());
    size_t mine = 0;
    size_t theirs = 0;
    while (mine < m_entries.size() || theirs < other.m_entries.size()) {
        // A list that has run out yields to the other, so compare is never given a place past an
        // end.
        const int order = mine == m_entries.size() ? 1
                          : theirs == other.m_entries.size()
                              ? -1
                              : CodePage::compare(m_entries[mine], other.m_entries[theirs]);
        if (order <= 0) {
            entries.append(m_entries[mine]);
            counts.push_back(m_counts[mine++]);
        } else {
            entries.append(other.m_entries[theirs]);
            counts.push_back(other.m_counts[theirs++]);
        }
        // Equal entries become one in this list's spelling: counts 4 and 6 give 10. The step past
        // the other's entry happens only here, hence theirs - 1 names it on overflow.
        if (order == 0 &&
            __builtin_add_overflow(counts.back(), other.m_counts[theirs++], &counts.back()))
            return std::string(other.m_entries[theirs - 1]);
    }
    m_entries = std::move(entries);
    m_counts = std::move(counts);
    return std::nullopt;
}

void CountedList::remove(const WordEntries &words)
{
    WordEntries entries;
    std::vector<uint64_t> counts;
    size_t word = 0;
    for (size_t place = 0; place < m_entries.size(); ++place) {
        // The word is not passed when it matches, so several entries equal to it in a row all go.
        while (word < words.size() && CodePage::compare(words[word], m_entries[place]) < 0)
            ++word;
        if (word < words.size() && CodePage::compare(words[word], m_entries[place]) == 0)
            continue;
        entries.append(m_entries[place]);
        counts.push_back(m_counts[place]);
    }
    m_entries = std::move(entries);
    m_counts = std::move(counts);
}

std::vector<size_t> CountedList::placesByCount() const
{
    std::vector<size_t> order(m_counts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stability keeps ties in list order: counts 3, 7, 3 give places 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_counts[a] > m_counts[b]; });
    return order;
}
