#include "StateFolder.h"

#include "FilePath.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t privateFolder = 0700;

QByteArray environment(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? QByteArray(value) : QByteArray();
}

// Where the program's folders go, and whether others may make files there too.
struct Location
{
    QByteArray folder;
    bool shared;
};

Location location()
{
    // The standard takes only an absolute path; anything else is to be ignored.
    const QByteArray state = environment("XDG_STATE_HOME");
    if (state.startsWith('/'))
        return {state + "/vorbalin", false};
    const QByteArray home = environment("HOME");
    if (home.startsWith('/'))
        return {home + "/.local/state/vorbalin", false};
    const QByteArray temporary = environment("TMPDIR");
    return {(temporary.startsWith('/') ? temporary : QByteArray("/tmp")) + "/vorbalin-" +
                QByteArray::number(::geteuid()),
            true};
}

// Makes the folder unless it is there; 0 or the error number.
int makeOne(const QByteArray &path)
{
    return ::mkdir(path.constData(), privateFolder) != 0 && errno != EEXIST ? errno : 0;
}

// Makes the folder and those above it as needed; 0 or the error number.
int makePath(const QByteArray &path)
{
    for (qsizetype slash = path.indexOf('/', 1); slash != -1; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), privateFolder);
    if (::mkdir(path.constData(), privateFolder) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// A folder where others may make files too must be the user's own and nobody else's.
int checkPrivate(const QByteArray &path)
{
    struct stat info;
    if (::lstat(path.constData(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return EACCES;
    return 0;
}

} // namespace

std::variant<QByteArray, FileError> StateFolder::made(const char *name)
{
    const Location place = location();
    const QByteArray folder = place.folder + '/' + name;
    // In a shared place, the user's own folder is made and checked before the one inside.
    int error = place.shared ? makeOne(place.folder) : makePath(folder);
    if (error == 0 && place.shared && (error = checkPrivate(place.folder)) == 0)
        error = makeOne(folder);
    if (error != 0)
        return FileError::fromErrno(error, FilePath::fromNative(folder));
    return folder;
}

std::vector<QByteArray> StateFolder::namesIn(const QByteArray &folder)
{
    std::vector<QByteArray> names;
    const auto closeFolder = [](DIR *entries) { ::closedir(entries); };
    const std::unique_ptr<DIR, decltype(closeFolder)> entries(::opendir(folder.constData()),
                                                              closeFolder);
    if (!entries)
        return names;
    while (const dirent *entry = ::readdir(entries.get()))
        names.emplace_back(entry->d_name);
    return names;
}

std::optional<QByteArray> StateFolder::existing(const char *name)
{
    const Location place = location();
    if (place.shared && checkPrivate(place.folder) != 0)
        return std::nullopt;
    const QByteArray folder = place.folder + '/' + name;
    struct stat info;
    if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return folder;
}
