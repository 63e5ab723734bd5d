// "Build List" fed in pieces, into a list with entries typed by hand, against the plain
// reference given the whole text; and the whole text in parts on two threads beside it, with
// what the parts' looks say of UTF-8 joined, against the look at the whole text.

#include "FuzzInput.h"
#include "ListBuilder.h"
#include "ParallelBuild.h"
#include "ReferenceBuild.h"
#include "Utf8Stream.h"
#include "WordEntries.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

bool looksLikeUtf8(std::string_view text)
{
    Utf8Stream stream;
    stream.look(text);
    return stream.looksLikeUtf8();
}

// As the tool looks at a file in parts cut where the build cuts them, each part in two pieces.
bool looksLikeUtf8InParts(std::string_view text, size_t parts)
{
    const std::vector<size_t> cuts = ParallelBuild::cutsOf(text, parts);
    Utf8Stream whole;
    for (size_t part = 0; part < parts; ++part) {
        Utf8Stream stream(part == 0 ? Utf8Stream::Start::OfFile : Utf8Stream::Start::InsideFile);
        const std::string_view piece = text.substr(cuts[part], cuts[part + 1] - cuts[part]);
        stream.look(piece.substr(0, 1));
        stream.look(piece.substr(std::min<size_t>(1, piece.size())));
        if (part == 0)
            whole = stream;
        else
            whole.join(stream);
    }
    return whole.looksLikeUtf8();
}

} // namespace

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
    if (looksLikeUtf8InParts(text, parts) != looksLikeUtf8(text))
        std::abort();
    return 0;
}
