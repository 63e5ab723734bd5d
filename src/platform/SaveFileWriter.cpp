#include "SaveFileWriter.h"

#include "BackupCopy.h"
#include "FilePath.h"
#include "NewFile.h"
#include "ProcessStamp.h"
#include "StateFolder.h"
#include "SystemIo.h"

#include <cctype>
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
constexpr mode_t setIds = S_ISUID | S_ISGID;
// Until the new file is whole nobody else may read it.
constexpr mode_t privateFile = 0600;

Failure failure(Stage stage, int errorNumber, const std::string &path)
{
    // A write that makes no progress without an error number means the disk is full.
    return Failure{stage, FileError::fromErrno(errorNumber != 0 ? errorNumber : ENOSPC, path)};
}

// The error number of a write of all the bytes that failed, full disks included.
std::optional<int> writeAll(int fd, std::string_view bytes)
{
    const auto error = SystemIo::writeAll(fd, bytes.data(), size_t(bytes.size()), 0);
    return error && *error == 0 ? ENOSPC : error;
}

// Where the bytes go: the name itself, or the file its chain of symbolic links ends at.
struct Target
{
    std::string path;
    std::optional<struct stat> existing;
};

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The kernel's rule for links in a sticky folder that anyone may write, such as /tmp: one
// is followed only by its owner or when the folder's owner made it. Otherwise anyone could
// plant a link there that sends another user's save to a file of that user's.
bool mayFollow(const std::string &link, const struct stat &linkInfo)
{
    struct stat folder;
    if (::stat(folderOf(link).c_str(), &folder) != 0)
        return true; // the system will find no folder either
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folder.st_uid;
}

std::variant<Target, int> resolve(std::string path)
{
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0)
            return errno == ENOENT ? std::variant<Target, int>(Target{path, std::nullopt}) : errno;
        if (!S_ISLNK(info.st_mode))
            return Target{path, info};
        if (!mayFollow(path, info))
            return EACCES;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0)
            return errno;
        link.resize(size_t(length));
        if (link.empty() || link.front() != '/')
            link.insert(0, path, 0, path.rfind('/') + 1); // beside the link
        path = std::move(link);
    }
    return ELOOP;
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

// Gives the new file what the old one had, as far as the process may.
int takeOver(int fd, const std::optional<struct stat> &existing, SaveFileWriter::Access access)
{
    if (!existing && access == SaveFileWriter::Access::Private)
        return 0; // made so
    if (!existing)
        return ::fchmod(fd, newFileMode()) == 0 ? 0 : errno;
    keepOwner(fd, *existing);
    return ::fchmod(fd, existing->st_mode & 07777 & ~setIds) == 0 ? 0 : errno;
}

// The error number of the first step that failed, or 0: the new file, whole and named, is
// in the target's place. Whatever the steps leave behind goes with the new file.
int replaceWith(NewFile &file, const Target &target, std::string_view bytes,
                SaveFileWriter::Access access)
{
    if (const auto error = writeAll(file.fd(), bytes))
        return *error;
    if (const int error = takeOver(file.fd(), target.existing, access))
        return error;
    if (const int error = SystemIo::sync(file.fd()))
        return error;
    const auto named = file.name();
    if (const int *error = std::get_if<int>(&named))
        return *error;
    if (const int error = SystemIo::rename(std::get<std::string>(named), target.path))
        return error;
    file.release();
    // Until the folder is on the disk too, a power cut may bring back the old name, or none.
    // The bytes are on the disk: what closing says changes nothing of them.
    return SystemIo::syncFolder(folderOf(target.path));
}

// The name a new file has between being whole and taking the target's place, for a moment:
// ".PID-START.NAME.XXXXXX", hidden, and telling whose it is, so that the next save into the
// folder, by either program, can take away what a killed save left there.
std::string temporaryStem(const std::string &target)
{
    const size_t slash = target.rfind('/');
    return target.substr(0, slash + 1) + '.' + ProcessStamp::current().name() + '.' +
           target.substr(slash + 1);
}

// Whether a name is one such a save gave, of a process that no longer runs: the stamp after
// the dot, and the six letters or digits a new file's name ends in.
bool isDeadSavesName(const std::string &name)
{
    constexpr size_t random = 6;
    if (name.size() < 2 + random || name.front() != '.' || name[name.size() - random - 1] != '.')
        return false;
    for (size_t at = name.size() - random; at < name.size(); ++at) {
        if (std::isalnum(static_cast<unsigned char>(name[at])) == 0)
            return false;
    }
    const std::optional<ProcessStamp> stamp = ProcessStamp::fromName(name.substr(1));
    return stamp && !stamp->isRunning();
}

// What killed saves left in the folder: the user's own regular files under such names.
void removeDeadTemporaries(const std::string &folder)
{
    for (const std::string &name : StateFolder::namesIn(folder)) {
        if (!isDeadSavesName(name))
            continue;
        std::string path = folder;
        path += '/';
        path += name;
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            SystemIo::unlink(path);
    }
}

Result replace(const Target &target, std::string_view bytes, const std::string &path,
               SaveFileWriter::Access access)
{
    removeDeadTemporaries(folderOf(target.path));
    auto created = NewFile::create(temporaryStem(target.path), privateFile);
    if (const int *error = std::get_if<int>(&created))
        return failure(Stage::Create, *error, path);
    if (const int error = replaceWith(std::get<NewFile>(created), target, bytes, access))
        return failure(Stage::Write, error, path);
    return std::nullopt;
}

// Writes over the file's old bytes, which a backup copy keeps until the new ones are on the
// disk and puts back should they not all go in.
Result rewriteInPlace(const Target &target, std::string_view bytes, const std::string &path)
{
    Descriptor file(SystemIo::open(target.path, O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!file.isOpen())
        return failure(Stage::Create, errno, path);
    // Another rewrite of the same file, by this program or the desktop's, waits until this
    // one's backup is gone: two at once left one's length with the other's bytes. The lock
    // goes with the descriptor.
    if (const int error = SystemIo::lock(file.get()))
        return failure(Stage::Create, error, path);
    auto made = BackupCopy::make(file.get(), FilePath::canonical(target.path));
    if (const FileError *error = std::get_if<FileError>(&made))
        return Failure{Stage::Create, *error};
    BackupCopy &backup = std::get<BackupCopy>(made);
    std::optional<int> error = writeAll(file.get(), bytes);
    if (!error)
        if (const int truncated = SystemIo::truncate(file.get(), off_t(bytes.size())))
            error = truncated;
    if (!error)
        if (const int synced = SystemIo::sync(file.get()))
            error = synced;
    if (!error) {
        backup.discard();
        return std::nullopt;
    }
    // The old length first: the old bytes then fit whatever space the new ones took.
    const bool putBack = SystemIo::truncate(file.get(), 0) == 0 &&
                         !backup.restoreInto(file.get()) && SystemIo::sync(file.get()) == 0;
    if (putBack)
        backup.discard(); // otherwise it stays, and the next start tells where
    return failure(Stage::Write, *error, path);
}

// Whether a failed replace may still be mended by writing in place: the folder takes no new
// file, or will not let the new one take the old one's name (a sticky folder).
bool wantsInPlace(const Failure &failure, const Target &target)
{
    return target.existing && failure.error.cause() == FileError::Cause::AccessDenied;
}

} // namespace

Result SaveFileWriter::write(std::string_view fileName, std::string_view bytes, Access access)
{
    const std::string path = FilePath::full(fileName);
    const auto resolved = resolve(path);
    // A device, a pipe, a socket or a loop of links is there to be opened, but must stay as
    // it is: it is refused as a file that may not be written, the loop as a loop.
    const int *errorNumber = std::get_if<int>(&resolved);
    if (errorNumber != nullptr && *errorNumber == ELOOP)
        return failure(Stage::Write, ELOOP, path); // said as the system says it
    if (errorNumber != nullptr)
        return failure(Stage::Create, *errorNumber, path);
    const Target &target = std::get<Target>(resolved);
    if (target.existing && S_ISDIR(target.existing->st_mode))
        return Failure{Stage::Create, FileError::notRegularFile(path)};
    if (target.existing && !S_ISREG(target.existing->st_mode))
        return Failure{Stage::Write, FileError::notRegularFile(path)};
    if (target.existing && !FilePath::isWritableFile(target.path))
        return failure(Stage::Create, EACCES, path);
    // A new file would take the name from the others: they would keep the old text.
    if (target.existing && target.existing->st_nlink > 1)
        return rewriteInPlace(target, bytes, path);
    Result result = replace(target, bytes, path, access);
    if (result && wantsInPlace(*result, target))
        return rewriteInPlace(target, bytes, path);
    return result;
}
