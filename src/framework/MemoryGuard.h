#pragma once

#include <functional>

// Runs what the user asked for. Should the memory run out, the step ends there with the
// program's message; what it had not yet changed stays as it was.
namespace MemoryGuard {

// False when the memory ran out.
bool run(const std::function<void()> &step);

} // namespace MemoryGuard
