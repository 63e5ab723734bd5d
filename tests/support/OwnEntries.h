#pragma once

#include <QTest>

#include <cstdlib>

// Some cases are CTest entries of their own: those that only root can set up (a tmpfs to
// fill, a device node, another user's file), which CTest reports as skipped for a user who
// is not root, and the slow ones (labelled "slow"). In their test's main entry, which says
// so in VORBALIN_OWN_ENTRIES, they give way to those.
namespace OwnEntries {

inline bool inMainEntry()
{
    return std::getenv("VORBALIN_OWN_ENTRIES") != nullptr;
}

} // namespace OwnEntries

#define SKIP_IN_MAIN_ENTRY()                                                                       \
    do {                                                                                           \
        if (OwnEntries::inMainEntry())                                                             \
            QSKIP("runs as a CTest entry of its own");                                             \
    } while (false)

// Where the case needs root; where root is missing, in the words CTest reports the entry
// skipped by.
#define SKIP_UNLESS_ROOT(possible, why)                                                            \
    do {                                                                                           \
        SKIP_IN_MAIN_ENTRY();                                                                      \
        if (!(possible))                                                                           \
            QSKIP("needs root: " why);                                                             \
    } while (false)
