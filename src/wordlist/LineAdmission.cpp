#include "LineAdmission.h"

#include "CodePage.h"

#include <algorithm>

namespace {

// The ranks of the first eight bytes, the first highest, zeros after a short line's end:
// most lines are told apart by their keys alone.
uint64_t keyOf(std::string_view line)
{
    const unsigned char *rank = CodePage::rankTable();
    uint64_t key = 0;
    for (size_t i = 0; i < sizeof key; ++i)
        key = key << 8 | (i < line.size() ? rank[static_cast<unsigned char>(line[i])] : 0);
    return key;
}

} // namespace

std::vector<LineAdmission::Keyed> LineAdmission::sortedLines(const WordEntries &lines)
{
    std::vector<Keyed> keyed;
    keyed.reserve(lines.size());
    for (auto line = lines.begin(); line != lines.end(); ++line)
        keyed.push_back(Keyed{keyOf(*line), line.index()});
    std::sort(keyed.begin(), keyed.end(), [&lines](const Keyed &a, const Keyed &b) {
        if (a.key != b.key)
            return a.key < b.key;
        const int order = CodePage::compare(lines[a.line], lines[b.line]);
        return order != 0 ? order < 0 : a.line < b.line;
    });
    return keyed;
}

LineAdmission::Admitted LineAdmission::of(const WordEntries &lines, Places places)
{
    const std::vector<Keyed> sorted = sortedLines(lines);
    // Which of the sorted lines are let in, each the earliest of its equals.
    std::vector<bool> letIn(sorted.size());
    struct Open
    {
        size_t at;           // in sorted order
        size_t earliestLong; // the earliest line among those that begin with it, not equal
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
        const std::string_view line = lines[sorted[at].line];
        if (!stack.empty() && CodePage::compare(lines[sorted[stack.back().at].line], line) == 0)
            continue; // a later equal line: it changes nothing
        while (!stack.empty() && !CodePage::startsWith(line, lines[sorted[stack.back().at].line]))
            close();
        stack.push_back(Open{at, refused});
    }
    while (!stack.empty())
        close();

    Admitted admitted;
    if (places == Places::Wanted)
        admitted.placeOf.assign(lines.size(), refused);
    size_t place = refused;
    for (size_t at = 0; at < sorted.size(); ++at) {
        const std::string_view line = lines[sorted[at].line];
        const bool first = at == 0 || CodePage::compare(lines[sorted[at - 1].line], line) != 0;
        if (first) {
            place = letIn[at] ? admitted.entries.size() : refused;
            if (letIn[at])
                admitted.entries.append(line);
        }
        if (places == Places::Wanted)
            admitted.placeOf[sorted[at].line] = place;
    }
    return admitted;
}
