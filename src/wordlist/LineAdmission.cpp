#include "LineAdmission.h"

#include "CodePage.h"
#include "KeySort.h"
#include "ListLines.h"
#include "PageBlock.h"
#include "ParallelFor.h"
#include "TextCuts.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// The key holds the ranks of a line's first seven bytes and, in its lowest byte, its length
// as far as a byte counts it: with the length in a field of its own the record took 16 bytes,
// and the records alone 2.3 times a list file of five-letter lines.
constexpr size_t keyRanks = sizeof(uint64_t) - 1;
constexpr unsigned lengthBits = 8;
constexpr uint64_t lengthField = (uint64_t(1) << lengthBits) - 1; // a longer line counts this
constexpr uint64_t rankBits = ~lengthField;
// How many lines ahead a line's bytes are asked for, so that a miss comes in while the lines
// before are copied: a million shuffled lines took 355 ms without, 304 with 4, 280 with 16,
// 308 with 64 (medians of 5).
constexpr size_t prefetchDistance = 16;

// The ranks of the first bytes, the first highest, zeros after a short line's end, then the
// length: most lines are told apart by their keys alone.
uint64_t keyOf(std::string_view line)
{
    const unsigned char *rank = CodePage::rankTable();
    uint64_t key = 0;
    for (size_t i = 0; i < keyRanks; ++i)
        key = key << 8 | (i < line.size() ? rank[static_cast<unsigned char>(line[i])] : 0);
    return key << lengthBits | std::min<uint64_t>(line.size(), lengthField);
}

// The rank bits of a key that the first so many bytes fill.
uint64_t maskOf(size_t bytes)
{
    return ~(~uint64_t(0) >> (8 * std::min(bytes, keyRanks)));
}

// A line, by its place, whose order is the file's, and what decides most comparisons
// without reading it, which in sorted order is far from the one before. Packed, so that the
// place does not pad the record to the key's alignment.
#pragma pack(push, 4)
struct Keyed
{
    uint64_t key;
    uint32_t place;
};
#pragma pack(pop)
static_assert(sizeof(Keyed) == 12);

size_t countedLength(const Keyed &k)
{
    return size_t(k.key & lengthField);
}

// Each of the functions below is given lineOf, which gives a record's line.
template <typename LineOf> bool isEqual(const LineOf &lineOf, const Keyed &a, const Keyed &b)
{
    if (a.key != b.key)
        return false;
    return countedLength(a) <= keyRanks || CodePage::compare(lineOf(a), lineOf(b)) == 0;
}

template <typename LineOf> bool begins(const LineOf &lineOf, const Keyed &prefix, const Keyed &line)
{
    const size_t length = countedLength(prefix);
    if (length > countedLength(line) || ((line.key ^ prefix.key) & maskOf(length)) != 0)
        return false;
    return length <= keyRanks || CodePage::startsWith(lineOf(line), lineOf(prefix));
}

// The order of lines that share their keys' ranks: by their bytes, equal ones by their
// places. A line all of whose bytes the key holds begins the other one.
template <typename LineOf> auto withinKey(const LineOf &lineOf)
{
    return [&lineOf](const Keyed &a, const Keyed &b) {
        const size_t shorter = std::min(countedLength(a), countedLength(b));
        const int order = shorter <= keyRanks ? int(countedLength(a)) - int(countedLength(b))
                                              : CodePage::compare(lineOf(a), lineOf(b));
        return order != 0 ? order < 0 : a.place < b.place;
    };
}

// Of the sorted lines, which are the first of their equals, and which are let in.
struct Verdicts
{
    std::vector<bool> first;
    std::vector<bool> letIn;
};

template <typename LineOf> Verdicts judged(const Keyed *sorted, size_t count, const LineOf &lineOf)
{
    Verdicts verdicts{std::vector<bool>(count), std::vector<bool>(count)};
    struct Open
    {
        size_t at;             // in sorted order
        uint32_t earliestLong; // the earliest line among those that begin with it, not equal
    };
    std::vector<Open> stack;
    const auto close = [&] {
        const Open done = stack.back();
        stack.pop_back();
        verdicts.letIn[done.at] = done.earliestLong > sorted[done.at].place;
        if (!stack.empty())
            stack.back().earliestLong =
                std::min({stack.back().earliestLong, sorted[done.at].place, done.earliestLong});
    };
    for (size_t at = 0; at < count; ++at) {
        if (!stack.empty() && isEqual(lineOf, sorted[stack.back().at], sorted[at]))
            continue; // a later equal line: it changes nothing
        verdicts.first[at] = true;
        while (!stack.empty() && !begins(lineOf, sorted[stack.back().at], sorted[at]))
            close();
        stack.push_back(Open{at, UINT32_MAX});
    }
    while (!stack.empty())
        close();
    return verdicts;
}

// The lines let in from one sorted line up to another, in sorted order, after the entries;
// told, for each sorted line, the place among them of the entry it is equal to, or refused.
template <typename LineOf, typename Told>
void letIn(const Keyed *sorted, const Verdicts &verdicts, size_t from, size_t to,
           const LineOf &lineOf, Told told, WordEntries &entries)
{
    size_t place = LineAdmission::refused;
    for (size_t at = from; at < to; ++at) {
        // The lines are far apart in the file: the one to copy some steps on is asked for now.
        if (at + prefetchDistance < to)
            __builtin_prefetch(lineOf(sorted[at + prefetchDistance]).data());
        if (verdicts.first[at]) {
            place = verdicts.letIn[at] ? entries.size() : LineAdmission::refused;
            if (verdicts.letIn[at])
                entries.append(lineOf(sorted[at]));
        }
        told(sorted[at], place);
    }
}

// A text's lines are sorted on threads by a sample of their keys: the lines whose keys fall
// between two keys of the sample, picked at even steps, are a run of the sorted lines that a
// thread sorts alone. A first pass over each part counts its lines of each run, a second puts
// each record where its part's lines of its run go; nothing is copied. Runs by the first
// letter alone were no good: ten million words of one first letter took 400 ms on one
// thread.
//
// Runs enough for each thread to take several, so that one longer run does not hold the
// others up.
constexpr size_t runsPerThread = 4;
// Keys sampled for each run: the sizes of runs vary by about one in the square root of it.
constexpr size_t samplesPerRun = 32;

// The keys that begin each run after the first, from lines at even steps through the text.
std::vector<uint64_t> runStarts(std::string_view text, size_t runs)
{
    std::vector<uint64_t> sample;
    const size_t samples = runs > 1 ? runs * samplesPerRun : 0;
    for (size_t i = 0; i < samples; ++i) {
        // The first whole line after the step: the step falls within a line, or before one.
        bool whole = false;
        ListLines::forEach(text.substr(text.size() / samples * i), [&](std::string_view line) {
            if (!std::exchange(whole, true) || line.empty())
                return true;
            sample.push_back(keyOf(line));
            return false;
        });
    }
    std::sort(sample.begin(), sample.end());
    for (uint64_t &key : sample)
        key &= rankBits; // the lines that share their ranks stand in one run
    std::vector<uint64_t> starts;
    for (size_t run = 1; run < runs && !sample.empty(); ++run)
        starts.push_back(sample[sample.size() * run / runs]);
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The records of a text's lines in their runs, each run's lines in file order; where each
// run begins among them, and where the last ends.
struct Runs
{
    PageBlock block;
    std::vector<size_t> firsts;
    Keyed *keyed() const { return static_cast<Keyed *>(block.data()); }
    size_t lines() const { return firsts.back(); }
};

// Each line of the parts of a text, none of them empty, visited on threads.
template <typename Visit>
void forEachLineOnThreads(std::string_view text, const std::vector<size_t> &cuts, size_t jobs,
                          Visit visit)
{
    ParallelFor::run(cuts.size() - 1, jobs, [&](size_t part) {
        ListLines::forEach(text.substr(cuts[part], cuts[part + 1] - cuts[part]),
                           [&](std::string_view line) {
                               if (!line.empty())
                                   visit(part, line);
                               return true;
                           });
    });
}

Runs keyedInRuns(std::string_view text, const std::vector<size_t> &cuts, size_t jobs)
{
    const size_t parts = cuts.size() - 1;
    const std::vector<uint64_t> starts = runStarts(text, parts * runsPerThread);
    const auto runOf = [&starts](uint64_t key) {
        return size_t(std::upper_bound(starts.begin(), starts.end(), key & rankBits) -
                      starts.begin());
    };
    // Of each part, its lines in each run, then where the next of them goes. A text of at
    // most largestText bytes has fewer lines than 32 bits count.
    std::vector<std::vector<uint32_t>> next(parts, std::vector<uint32_t>(starts.size() + 1));
    forEachLineOnThreads(text, cuts, jobs, [&](size_t part, std::string_view line) {
        ++next[part][runOf(keyOf(line))];
    });
    Runs runs{PageBlock(), std::vector<size_t>(starts.size() + 2)};
    size_t lines = 0;
    for (size_t run = 0; run <= starts.size(); ++run) {
        runs.firsts[run] = lines;
        for (std::vector<uint32_t> &counts : next)
            lines += std::exchange(counts[run], uint32_t(lines));
    }
    runs.firsts.back() = lines;
    runs.block = PageBlock(lines * sizeof(Keyed));
    forEachLineOnThreads(text, cuts, jobs, [&](size_t part, std::string_view line) {
        const uint64_t key = keyOf(line);
        runs.keyed()[next[part][runOf(key)]++] = Keyed{key, uint32_t(line.data() - text.data())};
    });
    return runs;
}

// Each part of the sorted lines gives its records back in this many steps as it copies
// their lines in: at most so much of the records stands beside the entries made of them.
constexpr size_t givenBackSteps = 16;

// The lines let in, copied in as many parts on threads: far apart in the text, each copy
// waits for its line.
template <typename LineOf>
WordEntries letInOnThreads(Runs &runs, const Verdicts &verdicts, const LineOf &lineOf, size_t parts)
{
    const size_t lines = runs.lines();
    std::vector<WordEntries> admitted(parts);
    ParallelFor::run(parts, parts, [&](size_t part) {
        const size_t first = lines / parts * part;
        const size_t end = part + 1 == parts ? lines : lines / parts * (part + 1);
        const size_t step = std::max<size_t>(1, (end - first) / givenBackSteps);
        for (size_t from = first; from < end; from += step) {
            const size_t to = std::min(end, from + step);
            letIn(
                runs.keyed(), verdicts, from, to, lineOf, [](const Keyed &, size_t) {},
                admitted[part]);
            runs.block.giveBack(from * sizeof(Keyed), to * sizeof(Keyed));
        }
    });
    WordEntries entries;
    for (WordEntries &each : admitted)
        entries.appendAll(std::move(each));
    return entries;
}

} // namespace

LineAdmission::Admitted LineAdmission::of(const WordEntries &entries, Places places)
{
    // Where each line stands, found once: the passes below go from line to line far apart.
    const std::vector<std::string_view> lines(entries.begin(), entries.end());
    if (lines.size() > UINT32_MAX)
        throw std::length_error("more lines than a list file holds");
    std::vector<Keyed> keyed;
    keyed.reserve(lines.size());
    for (size_t line = 0; line < lines.size(); ++line)
        keyed.push_back(Keyed{keyOf(lines[line]), uint32_t(line)});
    const auto lineOf = [&lines](const Keyed &k) { return lines[k.place]; };
    sortByKey(keyed, lengthBits, withinKey(lineOf));
    Admitted admitted;
    if (places == Places::Wanted)
        admitted.placeOf.assign(lines.size(), refused);
    const Verdicts verdicts = judged(keyed.data(), keyed.size(), lineOf);
    letIn(
        keyed.data(), verdicts, 0, keyed.size(), lineOf,
        [&](const Keyed &k, size_t place) {
            if (places == Places::Wanted)
                admitted.placeOf[k.place] = place;
        },
        admitted.entries);
    return admitted;
}

WordEntries LineAdmission::ofText(std::string_view text, size_t jobs)
{
    if (text.size() > largestText)
        throw std::length_error("a list file longer than its lines' places hold");
    const size_t parts = std::clamp<size_t>(text.size() / ParallelFor::minTextShare(), 1, jobs);
    Runs runs =
        keyedInRuns(text, textCuts(text, parts, [](unsigned char c) { return c == '\n'; }), jobs);
    const auto lineOf = [text](const Keyed &k) {
        const size_t counted = countedLength(k);
        if (counted < lengthField)
            return std::string_view(text.data() + k.place, counted);
        std::string_view line;
        ListLines::forEach(text.substr(k.place), [&line](std::string_view first) {
            line = first;
            return false;
        });
        return line;
    };
    ParallelFor::run(runs.firsts.size() - 1, parts, [&](size_t run) {
        sortByKeyInPlace(runs.keyed() + runs.firsts[run], runs.keyed() + runs.firsts[run + 1],
                         lengthBits, withinKey(lineOf));
    });
    // The stack goes through the lines in turn.
    const Verdicts verdicts = judged(runs.keyed(), runs.lines(), lineOf);
    return letInOnThreads(runs, verdicts, lineOf, parts);
}
