#include "SystemIo.h"

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace SystemIo {
namespace {

// Large enough that the calls cost nothing beside the copying, small enough to stay in the
// cache between the read and the write.
constexpr size_t copyPiece = 1 << 16;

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

namespace {

// Writes every byte through one call that writes some of them from a count of those done.
template <typename WriteSome> std::optional<int> writeEvery(size_t size, WriteSome writeSome)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t written = writeSome(done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : 0;
        done += size_t(written);
    }
    return std::nullopt;
}

} // namespace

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
        offset += got;
    }
}

int sync(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

} // namespace SystemIo
