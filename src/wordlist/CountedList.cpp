#include "CountedList.h"

#include <algorithm>
#include <numeric>
#include <utility>

CountedList::CountedList(WordEntries entries, std::vector<uint64_t> counts)
    : m_entries(std::move(entries)), m_counts(std::move(counts))
{
}

std::optional<size_t> CountedList::add(ListAdditions additions)
{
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

std::vector<size_t> CountedList::placesByCount() const
{
    std::vector<size_t> order(m_counts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_counts[a] > m_counts[b]; });
    return order;
}
