#include "ListTool.h"

#include <cstdio>
#include <malloc.h>
#include <new>
#include <stdexcept>

int main(int argc, char *argv[])
{
#ifdef M_MMAP_THRESHOLD
    // Large blocks go back to the system as soon as they are freed: the build's tables are
    // gone before the list's entries are made, and the peak is what is in use.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
