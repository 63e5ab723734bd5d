#include "FileReader.h"

#include "FilePath.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr size_t pieceSize = 1 << 20;
const QString standardInput = QStringLiteral("-");

std::optional<FileError> readAll(int fd, const QString &path, const FileReader::Sink &sink)
{
    // Left unfilled, so that a short file touches no more of it than it needs.
    const std::unique_ptr<char[]> buffer(new char[pieceSize]);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get(), pieceSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileError::fromErrno(errno, path);
        if (got == 0)
            return std::nullopt;
        sink(std::string_view(buffer.get(), size_t(got)));
    }
}

} // namespace

std::optional<FileError> FileReader::read(const QString &fileName, const Sink &sink)
{
    if (fileName == standardInput)
        return readAll(STDIN_FILENO, fileName, sink);
    const QString path = FilePath::full(fileName);
    const int fd = ::open(FilePath::toNative(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileError::fromErrno(errno, path);
    std::optional<FileError> error = readAll(fd, path, sink);
    ::close(fd);
    return error;
}
