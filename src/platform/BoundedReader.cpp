#include "BoundedReader.h"

#include "FilePath.h"
#include "SystemIo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

BoundedReader::BoundedReader(Descriptor file, QString path, bool regular)
    : m_file(std::move(file)), m_path(std::move(path)), m_regular(regular),
      m_deadline(Clock::now() + patience)
{
}

std::variant<BoundedReader, FileError> BoundedReader::open(const QString &path)
{
    // Without O_NONBLOCK a named pipe would hold the program until someone writes to it.
    Descriptor file(
        ::open(FilePath::toNative(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.isOpen())
        return FileError::fromErrno(errno, path);
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return FileError::fromErrno(errno, path);
    if (S_ISDIR(info.st_mode))
        return FileError::fromErrno(EISDIR, path);
    return BoundedReader(std::move(file), path, S_ISREG(info.st_mode));
}

bool BoundedReader::pastTheMoment() const
{
    return !m_regular && Clock::now() >= m_deadline;
}

std::variant<bool, FileError> BoundedReader::awaitData() const
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    for (;;) {
        const auto left = duration_cast<milliseconds>(m_deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready{m_file.get(), POLLIN, 0};
        const int result = ::poll(&ready, 1, int(left));
        if (result >= 0)
            return result > 0;
        if (errno != EINTR)
            return FileError::fromErrno(errno, m_path);
    }
}

BoundedReader::Result BoundedReader::readAll(qint64 limit)
{
    // Pipes and the system's own files report a size of 0: only the end of the file counts.
    // A writer that waits for a reader counts only once it runs again: until then the pipe
    // would read as ended.
    if (!m_regular) {
        const auto waited = awaitData();
        if (const FileError *error = std::get_if<FileError>(&waited))
            return *error;
        if (!std::get<bool>(waited))
            return QByteArray(); // nobody wrote
    }
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size() && !pastTheMoment()) {
        const auto read =
            SystemIo::readSome(m_file.get(), bytes.data() + done, size_t(bytes.size() - done));
        if (const size_t *got = std::get_if<size_t>(&read)) {
            if (*got == 0)
                break;
            done += qint64(*got);
            continue;
        }
        if (const int error = std::get<int>(read); error != EAGAIN)
            return FileError::fromErrno(error, m_path);
        const auto waited = awaitData(); // a slow writer: its text is what came in time
        if (const FileError *error = std::get_if<FileError>(&waited))
            return *error;
        if (!std::get<bool>(waited))
            break;
    }
    if (done > limit)
        return TooLarge{};
    bytes.truncate(done);
    return bytes;
}
