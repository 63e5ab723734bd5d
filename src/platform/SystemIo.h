#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

// The system's calls on the way of a save, as whole operations: each retries what a signal
// interrupted (EINTR) and the writes go on after a short count. Every call a save makes goes
// through here, so that each can be failed in turn by the tests.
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

// The descriptor, or -1 with errno set.
int open(const std::string &path, int flags, mode_t mode = 0);
// Each gives 0 or the error number.
int sync(int fd);
int truncate(int fd, off_t length);
int linkAt(const std::string &from, const std::string &to, int flags);
int rename(const std::string &from, const std::string &to);
int unlink(const std::string &path);
// The folder's entries on the disk: a rename or a link in it is durable only after this.
// A file system that cannot sync a folder (EINVAL) has nothing to sync: 0.
int syncFolder(const std::string &folder);
// The file's exclusive lock (flock), which another process's lock of it waits for.
int lock(int fd);
// An interrupted close has closed the file all the same on this system: it is no failure.
int close(int fd);

} // namespace SystemIo
