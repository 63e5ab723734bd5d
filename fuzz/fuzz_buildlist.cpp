// "Build List" fed in pieces, into a list with entries typed by hand, against the plain
// reference given the whole text; and the whole text in parts on two threads beside it.

#include "FuzzInput.h"
#include "ListBuilder.h"
#include "ParallelBuild.h"
#include "ReferenceBuild.h"
#include "WordEntries.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// Parts: entries typed by hand, then, after an empty part, the pieces of the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string_view> input = parts(data, size);
    WordEntries list;
    WordEntries inParts;
    const auto addWord = [](WordEntries &into, std::string_view entry) {
        if (into.admits(entry)) // as Add offers an entry
            into.insert(into.placeFor(entry), entry);
    };
    std::vector<std::string> expected;
    size_t part = 0;
    for (; part < input.size() && !input[part].empty(); ++part) {
        const std::string entry(input[part]);
        if (entry.find('\0') != std::string::npos)
            continue;
        addWord(list, entry);
        addWord(inParts, entry);
        ReferenceBuild::addWord(expected, entry);
    }
    std::string text;
    ListBuilder builder;
    for (++part; part < input.size(); ++part) {
        builder.feed(input[part]);
        text += input[part];
    }
    builder.finish(list);
    // As many parts as the text's first byte says, so that parts of every size are tried.
    const size_t parts = text.empty() ? 1 : 1 + uint8_t(text[0]) % 16;
    ParallelBuild::buildInParts(inParts, text, parts, 2);
    ReferenceBuild::build(expected, text);
    if (!std::equal(expected.begin(), expected.end(), list.begin(), list.end()))
        std::abort();
    if (!std::equal(expected.begin(), expected.end(), inParts.begin(), inParts.end()))
        std::abort();
    return 0;
}
