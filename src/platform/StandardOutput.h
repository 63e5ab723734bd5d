#pragma once

#include "TranslatableText.h"

#include <optional>

// Output to standard output that the C library buffers reaches it, or the program says why,
// as coreutils' close_stdout does: a full disk or a closed descriptor shows only once the
// buffer is written.
namespace StandardOutput {

// The stream's name in messages, as each program translates it.
inline constexpr const char *name = QT_TRANSLATE_NOOP("StandardOutput", "standard output");

// Writes what is buffered and closes the stream: the error number where any write failed.
std::optional<int> close();

} // namespace StandardOutput
