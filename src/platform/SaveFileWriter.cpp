#include "SaveFileWriter.h"

#include "Descriptor.h"
#include "FilePath.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <variant>

namespace {

using Failure = SaveFileWriter::Failure;
using Stage = Failure::Stage;
using Result = std::optional<Failure>;

// As many links as the system itself follows before it gives up.
constexpr int maxLinks = 40;
constexpr char temporarySuffix[] = ".XXXXXX";
constexpr mode_t setIds = S_ISUID | S_ISGID;

Failure failure(Stage stage, int errorNumber, const QString &path)
{
    // A write that makes no progress without an error number means the disk is full.
    return Failure{stage, errorNumber != 0 ? FileError::fromErrno(errorNumber, path)
                                           : FileError(FileError::Cause::DiskFull, path)};
}

// The error number of the first failing write, or 0 for a write that stopped short.
std::optional<int> writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : 0;
        done += written;
    }
    return std::nullopt;
}

// Where the bytes go: the name itself, or the file its chain of symbolic links ends at.
struct Target
{
    QByteArray path;
    std::optional<struct stat> existing;
};

std::variant<Target, int> resolve(QByteArray path)
{
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0)
            return errno == ENOENT ? std::variant<Target, int>(Target{path, std::nullopt}) : errno;
        if (!S_ISLNK(info.st_mode))
            return Target{path, info};
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), link.data(), size_t(link.size()));
        if (length < 0)
            return errno;
        link.truncate(length);
        path = link.startsWith('/') ? link : path.left(path.lastIndexOf('/') + 1) + link;
    }
    return ELOOP;
}

QByteArray temporaryTemplate(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray base =
        target.mid(slash + 1).left(NAME_MAX - qsizetype(sizeof temporarySuffix) + 1);
    return target.left(slash + 1) + base + temporarySuffix;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Only root may give a file away; anyone may keep a group they belong to. False when the
// new file keeps the user's own.
bool keepOwner(int fd, const struct stat &old)
{
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
}

// Writes the old bytes back over a failed rewrite; false when even that fails.
bool putBack(int fd, const QByteArray &old)
{
    return !writeAll(fd, old) && ::ftruncate(fd, old.size()) == 0 && ::fsync(fd) == 0;
}

// Gives the new file what the old one had, as far as the process may.
int takeOver(int fd, const std::optional<struct stat> &existing)
{
    if (!existing)
        return ::fchmod(fd, newFileMode()) == 0 ? 0 : errno;
    keepOwner(fd, *existing);
    return ::fchmod(fd, existing->st_mode & 07777 & ~setIds) == 0 ? 0 : errno;
}

Result replace(const Target &target, QByteArrayView bytes, const QString &path)
{
    QByteArray temporary = temporaryTemplate(target.path);
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return failure(Stage::Create, errno, path);
    int errorNumber = 0;
    if (const auto error = writeAll(file.get(), bytes))
        errorNumber = *error == 0 ? ENOSPC : *error;
    else if (const int error = takeOver(file.get(), target.existing))
        errorNumber = error;
    else if (::fsync(file.get()) != 0)
        errorNumber = errno;
    else if (const int error = file.close())
        errorNumber = error;
    else if (::rename(temporary.constData(), target.path.constData()) != 0)
        errorNumber = errno;
    else
        return std::nullopt;
    ::unlink(temporary.constData());
    return failure(Stage::Write, errorNumber, path);
}

// The whole file, or the error number of a failed read.
std::variant<QByteArray, int> readAll(int fd)
{
    QByteArray bytes;
    char piece[1 << 16];
    for (;;) {
        const ssize_t got = ::pread(fd, piece, sizeof piece, off_t(bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return bytes;
        bytes.append(piece, got);
    }
}

// The one way into a file whose folder is closed to new files: over its old bytes, which
// are kept to be put back if the new ones do not all go in.
Result rewriteInPlace(const Target &target, QByteArrayView bytes, const QString &path)
{
    Descriptor file(::open(target.path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (file.get() < 0)
        return failure(Stage::Create, errno, path);
    const auto kept = readAll(file.get());
    if (const int *errorNumber = std::get_if<int>(&kept))
        return failure(Stage::Create, *errorNumber, path);
    const QByteArray &old = std::get<QByteArray>(kept);
    std::optional<int> error = writeAll(file.get(), bytes);
    if (!error && ::ftruncate(file.get(), bytes.size()) != 0)
        error = errno;
    if (!error && ::fsync(file.get()) != 0)
        error = errno;
    if (!error)
        return std::nullopt;
    putBack(file.get(), old); // the failure to report is the first one
    return failure(Stage::Write, *error, path);
}

} // namespace

Result SaveFileWriter::write(const QString &fileName, QByteArrayView bytes)
{
    const QString path = FilePath::full(fileName);
    const auto resolved = resolve(FilePath::toNative(path));
    // A device, a pipe, a socket or a loop of links is there to be opened, but must stay as
    // it is: it is refused as a file that may not be written.
    const int *errorNumber = std::get_if<int>(&resolved);
    if (errorNumber != nullptr && *errorNumber == ELOOP)
        return failure(Stage::Write, EACCES, path);
    if (errorNumber != nullptr)
        return failure(Stage::Create, *errorNumber, path);
    const Target &target = std::get<Target>(resolved);
    if (target.existing && S_ISDIR(target.existing->st_mode))
        return failure(Stage::Create, EISDIR, path);
    if (target.existing && !S_ISREG(target.existing->st_mode))
        return failure(Stage::Write, EACCES, path);
    if (target.existing && !FilePath::isWritableFile(FilePath::fromNative(target.path)))
        return failure(Stage::Create, EACCES, path);
    Result result = replace(target, bytes, path);
    const bool folderClosed = result && result->stage == Stage::Create &&
                              result->error.cause() == FileError::Cause::AccessDenied;
    if (folderClosed && target.existing)
        return rewriteInPlace(target, bytes, path);
    return result;
}
