#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <variant>

// The system's read and write calls as whole operations: each retries what a signal
// interrupted and goes on after a short count.
namespace SystemIo {

// What one read gave: the bytes it took (0 at the end of the file), or the error number.
std::variant<size_t, int> readSome(int fd, char *into, size_t size);
// Writes every byte where the file stands, for a pipe as for a file.
std::optional<int> writeAll(int fd, const char *data, size_t size);
// Writes every byte at the offset on. The error number of the first failing write, or 0 for
// a write that stopped short (a full disk); nothing when all went in.
std::optional<int> writeAll(int fd, const char *data, size_t size, off_t offset);
// Copies a file from its start to another's start, a piece at a time; the error number as
// for writeAll.
std::optional<int> copy(int from, int to);
// The error number of a failed fsync, or 0.
int sync(int fd);

} // namespace SystemIo
