// A list of entries typed by hand as list-file bytes: each entry in list order, each followed
// by CR LF, nothing else, so that the lines give the list back.

#include "FuzzInput.h"
#include "ListFile.h"
#include "WordEntries.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WordEntries list;
    for (std::string_view entry : parts(data, size)) {
        // What the word field lets through: one line, no zero byte, not empty.
        if (!entry.empty() && entry.find_first_of(std::string_view("\0\r\n", 3)) == entry.npos)
            list.insert(list.placeFor(entry), entry);
    }
    const std::string bytes = ListFile::bytes(list);
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.emplace_back(bytes, from, end - from);
    if (from != bytes.size() || !std::equal(lines.begin(), lines.end(), list.begin(), list.end()))
        std::abort();
    return 0;
}
