// A list file's bytes in any order, read in parts and sorted in runs as on threads, make the
// list the add rule makes of their lines one by one.

#include "ListFile.h"
#include "ParallelFor.h"
#include "ReferenceBuild.h"
#include "WordEntries.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Every thread's share of the tasks on this one, in turn: the parts and runs of a few
// kilobytes are those of megabytes on threads, and a fault comes back the same each time.
void oneThread(size_t, const std::function<void()> &work)
{
    work();
}

// Small enough that the fuzzer's inputs are cut into several parts.
constexpr size_t share = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool once = (ParallelFor::useThreads(oneThread, share), true);
    (void)once;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const WordEntries expected = ReferenceBuild::admitted(WordEntries(), ListFile::entries(bytes));
    for (size_t jobs : {1, 3, 8}) {
        const WordEntries list = ListFile::asList(bytes, jobs);
        if (!std::equal(list.begin(), list.end(), expected.begin(), expected.end()))
            std::abort();
    }
    return 0;
}
