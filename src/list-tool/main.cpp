#include "ListTool.h"

#include <cstdio>
#include <malloc.h>
#include <new>
#include <stdexcept>
#include <sys/resource.h>

namespace {

constexpr int limitedArenas = 2; // see below

} // namespace

int main(int argc, char *argv[])
{
#ifdef M_MMAP_THRESHOLD
    // Large blocks go back to the system as soon as they are freed: the build's tables are
    // gone before the list's entries are made, and the peak is what is in use.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
#ifdef M_ARENA_MAX
    // glibc gives each thread that allocates an arena of its own and reserves 64 MiB of
    // address space for each: under a limit of address space (ulimit -v) fifteen threads
    // failed where one fitted in a few megabytes. The large tables are mapped on their own
    // (above), so there the main arena and one for the threads serve the small allocations;
    // four kept 256 MiB reserved, and a 64 MiB text on 64 threads failed under 300 MB. Without
    // a limit the reservations cost nothing, and an arena for each thread was 12 % faster on
    // 264 MiB of Russian on fifteen threads.
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, limitedArenas);
#endif
    try {
        return ListTool::run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) { // longer than memory can be
    }
    // Untranslated: finding the translation would take memory there is none of.
    std::fputs("vorbalin-list: out of memory\n", stderr);
    return ListTool::Failure;
}
