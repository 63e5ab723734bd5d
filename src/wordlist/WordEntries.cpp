#include "WordEntries.h"

#include "CodePage.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace {

bool before(std::string_view a, std::string_view b)
{
    return CodePage::compare(a, b) < 0;
}

} // namespace

// Where the entries of which the test holds, a first part of them, end.
template <typename Test> size_t WordEntries::partitionPoint(Test test) const
{
    size_t first = 0;
    for (size_t count = size(); count > 0;) {
        const size_t half = count / 2;
        if (test((*this)[first + half])) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

WordEntries::WordEntries(const std::vector<std::string> &sorted)
{
    for (const std::string &entry : sorted)
        append(entry);
}

WordEntries::WordEntries(std::string bytes, std::vector<size_t> ends)
    : m_bytes(std::move(bytes)), m_ends(std::move(ends))
{
}

void WordEntries::reserve(size_t entries, size_t bytes)
{
    m_ends.reserve(size() + entries);
    m_bytes.reserve(m_bytes.size() + bytes);
}

void WordEntries::append(std::string_view entry)
{
    m_bytes += entry;
    m_ends.push_back(m_bytes.size());
}

void WordEntries::appendRun(const WordEntries &from, size_t first, size_t last)
{
    if (first == last)
        return;
    const size_t begin = from.startOf(first);
    const size_t base = m_bytes.size();
    m_bytes.append(from.m_bytes, begin, from.m_ends[last - 1] - begin);
    for (size_t i = first; i < last; ++i)
        m_ends.push_back(base + (from.m_ends[i] - begin));
}

size_t WordEntries::lowerBound(std::string_view text) const
{
    return partitionPoint([text](std::string_view e) { return before(e, text); });
}

std::ptrdiff_t WordEntries::findPrefix(std::ptrdiff_t start, std::string_view text) const
{
    // The entries that begin with text stand together, right where text would go.
    const size_t first = lowerBound(text);
    const size_t last = partitionPoint(
        [text](std::string_view e) { return before(e, text) || CodePage::startsWith(e, text); });
    if (first == last)
        return -1;
    const size_t next = start >= 0 && size_t(start) < size() ? size_t(start) + 1 : 0;
    return std::ptrdiff_t(next >= first && next < last ? next : first);
}

bool WordEntries::admits(std::string_view word) const
{
    return !word.empty() && findPrefix(-1, word) < 0;
}

WordEntries WordEntries::admitted(const std::vector<std::string> &words) const
{
    // Those let in so far: the words after them must not begin them either.
    std::set<std::string_view, decltype(&before)> taken(&before);
    for (const std::string &word : words) {
        if (!admits(word))
            continue;
        const auto next = taken.lower_bound(word);
        if (next == taken.end() || !CodePage::startsWith(*next, word))
            taken.insert(word);
    }
    WordEntries sorted;
    for (std::string_view word : taken)
        sorted.append(word);
    return sorted;
}

WordEntries WordEntries::admittedOf(WordEntries sorted) const
{
    if (empty())
        return sorted; // nothing to keep an entry out
    // No entry of a list begins with a later one of it, so only these can keep one out: the
    // entries that begin with it stand together from where it would go, which moves on only.
    // Those kept close up in place, each right after the one kept before it.
    size_t at = 0;
    size_t kept = 0;
    size_t keptEnd = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const std::string_view entry = sorted[i];
        while (at < size() && before((*this)[at], entry))
            ++at;
        if (at < size() && CodePage::startsWith((*this)[at], entry))
            continue;
        std::memmove(sorted.m_bytes.data() + keptEnd, entry.data(), entry.size());
        keptEnd += entry.size();
        sorted.m_ends[kept++] = keptEnd;
    }
    sorted.m_bytes.resize(keptEnd);
    sorted.m_ends.resize(kept);
    return sorted;
}

size_t WordEntries::placeFor(std::string_view entry) const
{
    return partitionPoint([entry](std::string_view e) { return !before(entry, e); });
}

void WordEntries::insert(size_t place, std::string_view entry)
{
    const size_t at = startOf(place);
    m_bytes.insert(at, entry);
    m_ends.insert(m_ends.begin() + std::ptrdiff_t(place), at);
    for (size_t i = place; i < size(); ++i)
        m_ends[i] += entry.size();
}

void WordEntries::remove(size_t index)
{
    const std::string_view entry = (*this)[index];
    const size_t length = entry.size();
    m_bytes.erase(size_t(entry.data() - m_bytes.data()), length);
    m_ends.erase(m_ends.begin() + std::ptrdiff_t(index));
    for (size_t i = index; i < size(); ++i)
        m_ends[i] -= length;
}

void WordEntries::merge(WordEntries sorted)
{
    if (sorted.empty())
        return;
    WordEntries merged = mergedWith(std::move(sorted));
    std::swap(*this, merged);
}

WordEntries WordEntries::mergedWith(WordEntries sorted) const
{
    Q_ASSERT(std::is_sorted(sorted.begin(), sorted.end(), before));
    if (empty()) // nothing to merge with: the new entries are the list
        return sorted;
    WordEntries merged;
    merged.reserve(size() + sorted.size(), m_bytes.size() + sorted.m_bytes.size());
    // By turns a run of the old entries and a run of the new, each copied in one go.
    size_t old = 0;
    size_t added = 0;
    while (old < size() || added < sorted.size()) {
        const size_t oldFrom = old;
        while (old < size() && (added == sorted.size() || !before(sorted[added], (*this)[old])))
            ++old;
        merged.appendRun(*this, oldFrom, old);
        const size_t addedFrom = added;
        while (added < sorted.size() && (old == size() || before(sorted[added], (*this)[old])))
            ++added;
        merged.appendRun(sorted, addedFrom, added);
    }
    return merged;
}
