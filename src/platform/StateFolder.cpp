#include "StateFolder.h"

#include "Descriptor.h"
#include "NewFile.h"
#include "ProcessStamp.h"
#include "SystemIo.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr mode_t privateFolder = 0700;
// Nobody else may write in a folder of the program's; in a shared place such as /tmp nobody
// else may even look.
constexpr mode_t othersWrite = 022;
constexpr mode_t othersAny = 077;

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool isAbsolute(const std::string &path)
{
    return !path.empty() && path.front() == '/';
}

// Where the program's folders go, what others may not do there, and the folder that must be
// there already: those below it are made, none above it.
struct Location
{
    std::string folder;
    mode_t forbidden;
    std::string base;
};

std::string parentOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

// The XDG place first ($XDG_STATE_HOME, else ~/.local/state), then a folder of the user's own
// in $TMPDIR (or /tmp), taken whenever the first cannot be made.
std::vector<Location> locations()
{
    std::vector<Location> places;
    // The standard takes only an absolute path; anything else is to be ignored.
    const std::string state = environment("XDG_STATE_HOME");
    const std::string home = environment("HOME");
    // Under HOME only what is below it is made; elsewhere, whatever leads to it.
    const bool underHome = isAbsolute(home) && state.compare(0, home.size() + 1, home + '/') == 0;
    if (isAbsolute(state))
        places.push_back({state + "/vorbalin", othersWrite, underHome ? home : std::string("/")});
    else if (isAbsolute(home))
        places.push_back({home + "/.local/state/vorbalin", othersWrite, home});
    const std::string temporary = environment("TMPDIR");
    const std::string tmp = isAbsolute(temporary) ? temporary : std::string("/tmp");
    places.push_back({tmp + "/vorbalin-" + std::to_string(::geteuid()), othersAny, tmp});
    return places;
}

// Makes the folders between the base and the program's own, as the user's alone; those that
// are there are left as they are. False where the base is no folder: nothing is made then.
bool makeLeadingFolders(const Location &place)
{
    struct stat info;
    if (::stat(place.base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    for (size_t slash = place.folder.find('/', place.base.size() + 1); slash != std::string::npos;
         slash = place.folder.find('/', slash + 1))
        ::mkdir(place.folder.substr(0, slash).c_str(), privateFolder);
    return true;
}

// A folder of the program's: the user's own, nobody else's to write, not a link. 0, the
// error number where it is not there, or the cause below zero where it is something else.
constexpr int notAFolder = -int(FileError::Cause::NotAFolder);
constexpr int aLink = -int(FileError::Cause::FolderIsALink);
constexpr int othersFolder = -int(FileError::Cause::OthersFolder);
constexpr int openToOthers = -int(FileError::Cause::FolderOpenToOthers);

int check(const std::string &path, mode_t forbidden)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return errno;
    if (S_ISLNK(info.st_mode))
        return aLink;
    if (!S_ISDIR(info.st_mode))
        return notAFolder;
    if (info.st_uid != ::geteuid())
        return othersFolder;
    if ((info.st_mode & forbidden) != 0)
        return openToOthers;
    return 0;
}

// Makes the folder unless it is there, then checks it.
int makeOne(const std::string &path, mode_t forbidden)
{
    if (::mkdir(path.c_str(), privateFolder) != 0 && errno != EEXIST)
        return errno;
    return check(path, forbidden);
}

FileError errorOf(int error, const std::string &path)
{
    return error < 0 ? FileError(FileError::Cause(-error), path)
                     : FileError::fromErrno(error, path);
}

} // namespace

std::variant<std::string, FileError> StateFolder::made(const char *name)
{
    std::optional<FileError> first;
    for (const Location &place : locations()) {
        const std::string folder = place.folder + '/' + name;
        std::string failed = place.folder;
        int error = makeLeadingFolders(place) ? makeOne(place.folder, place.forbidden) : ENOENT;
        if (error == 0) {
            failed = folder;
            error = makeOne(folder, place.forbidden);
        }
        if (error == 0)
            return folder;
        if (!first)
            first = errorOf(error, failed);
        if (error < 0)
            break; // there, but not the user's alone: said, not passed over
    }
    return *first;
}

std::optional<std::string> StateFolder::existing(const char *name)
{
    for (const Location &place : locations()) {
        const std::string folder = place.folder + '/' + name;
        const int error = check(place.folder, place.forbidden);
        if (error == 0 && check(folder, place.forbidden) == 0)
            return folder;
        if (error != ENOENT)
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::string> StateFolder::namesIn(const std::string &folder)
{
    std::vector<std::string> names;
    const auto closeFolder = [](DIR *entries) { ::closedir(entries); };
    const std::unique_ptr<DIR, decltype(closeFolder)> entries(::opendir(folder.c_str()),
                                                              closeFolder);
    if (!entries)
        return names;
    while (const dirent *entry = ::readdir(entries.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}

void StateFolder::removeIfEmpty(const std::string &folder)
{
    // rmdir takes only an empty folder, so a folder another process writes into stays.
    if (::rmdir(folder.c_str()) == 0)
        ::rmdir(parentOf(folder).c_str());
}

std::variant<bool, FileError> StateFolder::holdsOwnFile(const std::string &path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::variant<bool, FileError>(false)
                               : FileError::fromErrno(errno, path);
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return FileError(FileError::Cause::NotOwnFile, path);
    return true;
}

std::variant<std::string, FileError> StateFolder::read(const std::string &path, std::int64_t limit)
{
    Descriptor file(SystemIo::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen())
        return errno == ELOOP ? FileError(FileError::Cause::NotOwnFile, path)
                              : FileError::fromErrno(errno, path);
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return FileError::fromErrno(errno, path);
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_size > limit)
        return FileError(FileError::Cause::NotOwnFile, path);
    std::string bytes(size_t(info.st_size), '\0');
    size_t done = 0;
    // A file that grows meanwhile is read as far as it was; one that shrinks, to its end.
    while (done < bytes.size()) {
        const auto got = SystemIo::readSome(file.get(), bytes.data() + done, bytes.size() - done);
        if (const int *error = std::get_if<int>(&got))
            return FileError::fromErrno(*error, path);
        if (std::get<size_t>(got) == 0)
            break;
        done += std::get<size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

std::string StateFolder::temporaryStem(const std::string &folder)
{
    return folder + "/." + ProcessStamp::current().name();
}

bool StateFolder::isDeadTemporary(const std::string &name)
{
    if (name.empty() || name.front() != '.')
        return false;
    const auto stamp = ProcessStamp::fromName(name.substr(1));
    return stamp && !stamp->isRunning();
}

std::optional<FileError> StateFolder::replace(const std::string &path, std::string_view bytes)
{
    constexpr mode_t privateFile = 0600;
    // Named after the process until it is whole, so that a kill leaves a name the next
    // start knows to clean.
    auto made = NewFile::create(temporaryStem(path.substr(0, path.rfind('/'))), privateFile);
    if (const int *error = std::get_if<int>(&made))
        return FileError::fromErrno(*error, path);
    NewFile &file = std::get<NewFile>(made);
    int error = 0;
    if (const auto failed = SystemIo::writeAll(file.fd(), bytes.data(), bytes.size(), 0))
        error = *failed != 0 ? *failed : ENOSPC; // no progress and no word: the disk is full
    if (error == 0)
        error = SystemIo::sync(file.fd());
    const auto named = error == 0 ? file.name() : std::variant<std::string, int>(error);
    if (const int *failed = std::get_if<int>(&named))
        return FileError::fromErrno(*failed, path);
    // rename takes the place of a link or anything else there without following it.
    if (const int failed = SystemIo::rename(std::get<std::string>(named), path))
        return FileError::fromErrno(failed, path);
    file.release();
    if (const int failed = SystemIo::syncFolder(path.substr(0, path.rfind('/'))))
        return FileError::fromErrno(failed, path);
    return std::nullopt;
}
