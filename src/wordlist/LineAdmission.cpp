#include "LineAdmission.h"

#include "CodePage.h"
#include "KeySort.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr size_t keyBytes = sizeof(uint64_t);
// How many lines ahead a line's bytes are asked for, so that a miss comes in while the lines
// before are copied: a million shuffled lines took 355 ms without, 304 with 4, 280 with 16,
// 308 with 64 (medians of 5).
constexpr size_t prefetchDistance = 16;

// The ranks of the first eight bytes, the first highest, zeros after a short line's end:
// most lines are told apart by their keys alone.
uint64_t keyOf(std::string_view line)
{
    const unsigned char *rank = CodePage::rankTable();
    uint64_t key = 0;
    for (size_t i = 0; i < keyBytes; ++i)
        key = key << 8 | (i < line.size() ? rank[static_cast<unsigned char>(line[i])] : 0);
    return key;
}

// The bits of a key that the first so many bytes fill.
uint64_t maskOf(size_t bytes)
{
    return bytes >= keyBytes ? ~uint64_t(0) : ~(~uint64_t(0) >> (8 * bytes));
}

} // namespace

// A line and what decides most comparisons without reading it, which in sorted order is
// far from the one before.
struct LineAdmission::Keyed
{
    uint64_t key;
    uint32_t line; // its place in the file
    uint32_t length;
};

bool LineAdmission::isEqual(const Lines &lines, const Keyed &a, const Keyed &b)
{
    if (a.key != b.key || a.length != b.length)
        return false;
    return a.length <= keyBytes || CodePage::compare(lines[a.line], lines[b.line]) == 0;
}

bool LineAdmission::begins(const Lines &lines, const Keyed &prefix, const Keyed &line)
{
    if (prefix.length > line.length || (line.key & maskOf(prefix.length)) != prefix.key)
        return false;
    return prefix.length <= keyBytes || CodePage::startsWith(lines[line.line], lines[prefix.line]);
}

std::vector<LineAdmission::Keyed> LineAdmission::sortedLines(const Lines &lines)
{
    if (lines.size() > UINT32_MAX)
        throw std::length_error("more lines than a list file holds");
    std::vector<Keyed> keyed;
    keyed.reserve(lines.size());
    for (size_t line = 0; line < lines.size(); ++line)
        keyed.push_back(Keyed{keyOf(lines[line]), uint32_t(line), uint32_t(lines[line].size())});
    sortByKey(keyed, 0, [&lines](const Keyed &a, const Keyed &b) {
        const int order = a.length <= keyBytes && b.length <= keyBytes
                              ? int(a.length) - int(b.length)
                              : CodePage::compare(lines[a.line], lines[b.line]);
        return order != 0 ? order < 0 : a.line < b.line;
    });
    return keyed;
}

LineAdmission::Admitted LineAdmission::of(const WordEntries &entries, Places places)
{
    // Where each line stands, found once: the passes below go from line to line far apart.
    const Lines lines(entries.begin(), entries.end());
    const std::vector<Keyed> sorted = sortedLines(lines);
    // Of the sorted lines, which are the first of their equals, and which are let in.
    std::vector<bool> first(sorted.size());
    std::vector<bool> letIn(sorted.size());
    struct Open
    {
        size_t at;             // in sorted order
        uint32_t earliestLong; // the earliest line among those that begin with it, not equal
    };
    std::vector<Open> stack;
    const auto close = [&] {
        const Open done = stack.back();
        stack.pop_back();
        letIn[done.at] = done.earliestLong > sorted[done.at].line;
        if (!stack.empty())
            stack.back().earliestLong =
                std::min({stack.back().earliestLong, sorted[done.at].line, done.earliestLong});
    };
    for (size_t at = 0; at < sorted.size(); ++at) {
        if (!stack.empty() && isEqual(lines, sorted[stack.back().at], sorted[at]))
            continue; // a later equal line: it changes nothing
        first[at] = true;
        while (!stack.empty() && !begins(lines, sorted[stack.back().at], sorted[at]))
            close();
        stack.push_back(Open{at, UINT32_MAX});
    }
    while (!stack.empty())
        close();

    Admitted admitted;
    if (places == Places::Wanted)
        admitted.placeOf.assign(lines.size(), refused);
    size_t place = refused;
    for (size_t at = 0; at < sorted.size(); ++at) {
        // The lines are far apart in the file: the one to copy some steps on is asked for now.
        if (at + prefetchDistance < sorted.size())
            __builtin_prefetch(lines[sorted[at + prefetchDistance].line].data());
        if (first[at]) {
            place = letIn[at] ? admitted.entries.size() : refused;
            if (letIn[at])
                admitted.entries.append(lines[sorted[at].line]);
        }
        if (places == Places::Wanted)
            admitted.placeOf[sorted[at].line] = place;
    }
    return admitted;
}
