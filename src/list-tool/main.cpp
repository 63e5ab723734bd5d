#include "GrowingArray.h"
#include "KeptThreads.h"
#include "ListTool.h"
#include "ParallelFor.h"

#include <clocale>
#include <cstdio>
#include <malloc.h>
#include <new>
#include <pthread.h>
#include <stdexcept>
#include <sys/resource.h>

namespace {

// Under a limit of address space (ulimit -v) what is only reserved counts as much as what is
// used, and glibc reserves generously:
//  - an arena of 64 MiB for each thread that allocates: the large tables are mapped on
//    their own (below), so the small allocations of every thread share the main arena;
//  - a stack of 8 MiB (the stack limit) for each thread, and up to 40 MiB of stacks of
//    threads that have ended, kept for the next ones, which a build done again on fewer
//    threads finds taken. The build's threads hold at most 32 KiB on their stacks: run on
//    smaller ones, the sort of a letter's words, eight digits deep, overflowed 24 KiB. So
//    128 KiB is room enough, and the stacks kept after a failed build on 64 threads take
//    8 MiB where 256 KiB each took 16, which the build on one thread then missed.
// With both, a 64 MiB text on 8 and on 64 threads failed under 230 MB where one thread
// fitted in 210 MB. Without a limit the reservations cost nothing, and an arena for each
// thread was 12 % faster on 264 MiB of Russian on fifteen threads: nothing is changed there.
constexpr int limitedArenas = 1;
constexpr size_t limitedThreadStack = size_t(128) << 10;

bool addressSpaceIsLimited()
{
    rlimit space{};
    return getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY;
}

void reserveLittle()
{
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, limitedArenas);
#endif
    pthread_attr_t small;
    if (pthread_attr_init(&small) != 0)
        return;
    if (pthread_attr_setstacksize(&small, limitedThreadStack) == 0)
        pthread_setattr_default_np(&small);
    pthread_attr_destroy(&small);
}

// Each thread's heap grows a mebibyte at a time, not by what each block asks for: 1 MiB of
// text on 7 threads made 426 calls that change a mapping, each waiting for the others' page
// faults, and took 18 ms where 45 calls take 13. Under a limit there is one heap, and the
// room kept at its top would be missing where a build on fewer threads is tried again.
void growHeapsAMebibyteAtATime()
{
#ifdef M_TOP_PAD
    mallopt(M_TOP_PAD, 1024 * 1024);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef M_MMAP_THRESHOLD
    // Large blocks go back to the system as soon as they are freed: the build's tables are
    // gone before the list's entries are made, and the peak is what is in use. And they
    // grow without a copy (GrowingArray).
    mallopt(M_MMAP_THRESHOLD, int(mappedBlockBytes));
#endif
    if (addressSpaceIsLimited()) {
        reserveLittle();
    } else {
        growHeapsAMebibyteAtATime();
        ParallelFor::useThreads(KeptThreads::run, ParallelFor::minTextShare());
    }
    // The character set of messages alone: the C library's other categories stay those of C,
    // so that its reasons for errors are the English words scripts match.
    std::setlocale(LC_CTYPE, "");
    try {
        return ListTool::run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) { // longer than memory can be
    }
    // Untranslated: finding the translation would take memory there is none of.
    std::fputs("vorbalin-list: out of memory\n", stderr);
    return ListTool::Failure;
}
