#include "StateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t privateFolder = 0700;

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool isAbsolute(const std::string &path)
{
    return !path.empty() && path.front() == '/';
}

// Where the program's folders go, and whether others may make files there too.
struct Location
{
    std::string folder;
    bool shared;
};

Location location()
{
    // The standard takes only an absolute path; anything else is to be ignored.
    const std::string state = environment("XDG_STATE_HOME");
    if (isAbsolute(state))
        return {state + "/vorbalin", false};
    const std::string home = environment("HOME");
    if (isAbsolute(home))
        return {home + "/.local/state/vorbalin", false};
    const std::string temporary = environment("TMPDIR");
    return {(isAbsolute(temporary) ? temporary : std::string("/tmp")) + "/vorbalin-" +
                std::to_string(::geteuid()),
            true};
}

// Makes the folder unless it is there; 0 or the error number.
int makeOne(const std::string &path)
{
    return ::mkdir(path.c_str(), privateFolder) != 0 && errno != EEXIST ? errno : 0;
}

// Makes the folder and those above it as needed; 0 or the error number.
int makePath(const std::string &path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), privateFolder);
    if (::mkdir(path.c_str(), privateFolder) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// A folder where others may make files too must be the user's own and nobody else's.
int checkPrivate(const std::string &path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return EACCES;
    return 0;
}

} // namespace

std::variant<std::string, FileError> StateFolder::made(const char *name)
{
    const Location place = location();
    const std::string folder = place.folder + '/' + name;
    // In a shared place, the user's own folder is made and checked before the one inside.
    int error = place.shared ? makeOne(place.folder) : makePath(folder);
    if (error == 0 && place.shared && (error = checkPrivate(place.folder)) == 0)
        error = makeOne(folder);
    if (error != 0)
        return FileError::fromErrno(error, folder);
    return folder;
}

std::vector<std::string> StateFolder::namesIn(const std::string &folder)
{
    std::vector<std::string> names;
    const auto closeFolder = [](DIR *entries) { ::closedir(entries); };
    const std::unique_ptr<DIR, decltype(closeFolder)> entries(::opendir(folder.c_str()),
                                                              closeFolder);
    if (!entries)
        return names;
    while (const dirent *entry = ::readdir(entries.get()))
        names.emplace_back(entry->d_name);
    return names;
}

std::optional<std::string> StateFolder::existing(const char *name)
{
    const Location place = location();
    if (place.shared && checkPrivate(place.folder) != 0)
        return std::nullopt;
    const std::string folder = place.folder + '/' + name;
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return folder;
}
