// A frequency list: the text counted fed in pieces on this thread, and in parts on two
// threads, into a counted list with entries of its own, each against the plain counting
// given the whole text.

#include "CountedList.h"
#include "FuzzInput.h"
#include "ListBuilder.h"
#include "ParallelBuild.h"
#include "ReferenceBuild.h"
#include "WordEntries.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool equal(const CountedList &list, const std::vector<ReferenceBuild::Counted> &reference)
{
    if (list.entries().size() != reference.size())
        return false;
    for (auto entry = list.entries().begin(); entry != list.entries().end(); ++entry) {
        const ReferenceBuild::Counted &expected = reference[entry.index()];
        if (*entry != expected.entry || list.counts()[entry.index()] != expected.count)
            return false;
    }
    return true;
}

} // namespace

// Parts: entries of the list, each counted as many times as its place, then, after an empty
// part, the pieces of the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string_view> input = parts(data, size);
    std::vector<ReferenceBuild::Counted> expected;
    size_t part = 0;
    for (; part < input.size() && !input[part].empty(); ++part) {
        if (input[part].find('\0') == std::string_view::npos)
            ReferenceBuild::addCountedWord(expected, input[part], part);
    }
    CountedList onOne = ReferenceBuild::countedList(expected);
    CountedList inParts = onOne;
    std::string text;
    ListBuilder builder(WordTally::Counted);
    for (++part; part < input.size(); ++part) {
        builder.feed(input[part]);
        text += input[part];
    }
    if (onOne.add(builder.finishedCounted(onOne.entries(), nullptr)))
        std::abort();
    // As many parts as the text's first byte says, so that parts of every size are tried.
    const size_t parts = text.empty() ? 1 : 1 + uint8_t(text[0]) % 16;
    ParallelBuild build(parts, 2, WordTally::Counted);
    const std::vector<size_t> cuts = ParallelBuild::cutsOf(text, parts);
    for (size_t p = 0; p < parts; ++p)
        build.feed(p, std::string_view(text).substr(cuts[p], cuts[p + 1] - cuts[p]));
    if (inParts.add(build.finishedCounted(inParts.entries(), nullptr)))
        std::abort();
    ReferenceBuild::buildCounted(expected, text);
    if (!equal(onOne, expected) || !equal(inParts, expected))
        std::abort();
    return 0;
}
