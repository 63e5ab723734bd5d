/*
 * Wraps file system calls so that a signal does not make them fail, and hands errors back as
 * values; only open leaves its error in errno. Calls that give 0 or -1 go through one retry loop,
 * writes through another that also carries on after a short count. The copy reads and writes by
 * offset, and the folder sync is built from the open, sync and close here.
 */
#include "SystemIo.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace SystemIo {
namespace {

// Large enough that the calls cost nothing beside the copying, small enough to stay in the
// cache between the read and the write.
constexpr size_t copyPiece = 1 << 16;

// A call that gives 0 or -1 with errno, made again while a signal interrupts it.
template <typename Call> int retried(Call call)
{
    for (;;) {
        if (call() == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// Writes every byte through one call that writes some of them from a count of those done.
template <typename WriteSome> std::optional<int> writeEvery(size_t size, WriteSome writeSome)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t written = writeSome(done);
        if (written < 0 && errno == EINTR)
            continue;
        // A count of 0 ends the loop too, since going on could repeat it for ever. The result then
        // holds 0, so callers must test whether there is a value, not whether it is nonzero.
        if (written <= 0)
            return written < 0 ? errno : 0;
        done += size_t(written);
    }
    return std::nullopt;
}

} // namespace

std::variant<size_t, int> readSome(int fd, char *into, size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd, into, size);
        if (got >= 0)
            return size_t(got);
        if (errno != EINTR)
            return errno;
    }
}

std::optional<int> writeAll(int fd, const char *data, size_t size)
{
    return writeEvery(size, [=](size_t done) { return ::write(fd, data + done, size - done); });
}

std::optional<int> writeAll(int fd, const char *data, size_t size, off_t offset)
{
    return writeEvery(size, [=](size_t done) {
        return ::pwrite(fd, data + done, size - done, offset + off_t(done));
    });
}

// Neither descriptor's position is used or moved, so both must be seekable. The target is not
// shortened: bytes past the source's length stay.
std::optional<int> copy(int from, int to)
{
    const std::unique_ptr<char[]> piece(new char[copyPiece]);
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(from, piece.get(), copyPiece, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return std::nullopt;
        if (auto error = writeAll(to, piece.get(), size_t(got), offset))
            return error;
        // Moves on by what was read, not by the piece's size, so a short read leaves no gap: 70000
        // bytes may go as 65536 at 0, then 4464 at 65536.
        offset += got;
    }
}

int open(const std::string &path, int flags, mode_t mode)
{
    for (;;) {
        const int fd = ::open(path.c_str(), flags, mode);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

int sync(int fd)
{
    return retried([fd] { return ::fsync(fd); });
}

int truncate(int fd, off_t length)
{
    return retried([=] { return ::ftruncate(fd, length); });
}

int linkAt(const std::string &from, const std::string &to, int flags)
{
    return retried([&] { return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags); });
}

int rename(const std::string &from, const std::string &to)
{
    return retried([&] { return ::rename(from.c_str(), to.c_str()); });
}

int unlink(const std::string &path)
{
    return retried([&] { return ::unlink(path.c_str()); });
}

int lock(int fd)
{
    return retried([fd] { return ::flock(fd, LOCK_EX); });
}

int syncFolder(const std::string &folder)
{
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = sync(fd);
    close(fd);
    return error == EINVAL ? 0 : error;
}

int close(int fd)
{
    // Not retried: the number may already belong to a file another thread opened.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

} // namespace SystemIo
