#include "MemoryGuard.h"

#include "FrameworkText.h"
#include "Prompter.h"

#include <new>
#include <stdexcept>

namespace MemoryGuard {

bool run(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::bad_alloc &) {
    } catch (const std::length_error &) { // a string or table longer than memory can be
    }
    Prompter::current().message(FrameworkText::text(FrameworkText::Id::OutOfMemory),
                                Prompter::Icon::Error);
    return false;
}

} // namespace MemoryGuard
