#include "FileReader.h"

#include "FilePath.h"
#include "SystemIo.h"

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
        const auto read = SystemIo::readSome(fd, buffer.get(), pieceSize);
        if (const int *error = std::get_if<int>(&read))
            return FileError::fromErrno(*error, path);
        const size_t got = std::get<size_t>(read);
        if (got == 0)
            return std::nullopt;
        sink(std::string_view(buffer.get(), got));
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
