/*
 * Makes a file that gets its lasting name by a hard link once it is written. create() tries an
 * unnamed O_TMPFILE file first and falls back to mkostemp; name() or nameExactly() then names it.
 * m_name holds the name this object has to remove: the destructor unlinks it unless release() has
 * cleared it. m_unnamed records how the file began, and so how nameExactly() links it.
 */
#include "NewFile.h"

#include "SystemIo.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char suffixTemplate[] = ".XXXXXX";
constexpr size_t suffixLength = sizeof suffixTemplate - 1;
constexpr char suffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// As many tries as mkstemp makes before it gives up on a folder full of such names.
constexpr int nameTries = 238328;

// The stem cut so that stem, the random suffix and what follows it make a name the system
// takes.
std::string fitted(const std::string &stem, size_t after = 0)
{
    const size_t base = stem.rfind('/') + 1; // 0 where there is no folder
    // With a NAME_MAX of 255 and ".txt" to follow, the stem's last part keeps at most 255 - 7 - 4
    // = 244 bytes; its folder is not cut.
    return stem.substr(0, base) + stem.substr(base, NAME_MAX - suffixLength - after);
}

std::string folderOf(const std::string &stem)
{
    const size_t slash = stem.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : stem.substr(0, slash);
}

std::string randomName(const std::string &stem)
{
    static thread_local std::mt19937 random{std::random_device()()};
    // Both bounds are included: 62 letters and the closing zero make 63, so the last index is 61.
    std::uniform_int_distribution<size_t> letter(0, sizeof suffixLetters - 2);
    std::string name = stem + '.';
    for (size_t i = 1; i < suffixLength; ++i)
        name += suffixLetters[letter(random)];
    return name;
}

} // namespace

NewFile::NewFile(Descriptor file, std::string stem, std::string name)
    : m_file(std::move(file)), m_stem(std::move(stem)), m_name(std::move(name)),
      m_unnamed(m_name.empty())
{
}

// The other's name is emptied outright: a moved-from string need not be empty, and its destructor
// would then unlink this file.
NewFile::NewFile(NewFile &&other) noexcept
    : m_file(std::move(other.m_file)), m_stem(std::move(other.m_stem)),
      m_name(std::exchange(other.m_name, std::string())), m_unnamed(other.m_unnamed)
{
}

NewFile::~NewFile()
{
    if (!m_name.empty())
        SystemIo::unlink(m_name);
}

std::variant<NewFile, int> NewFile::create(const std::string &stem, mode_t mode,
                                           const std::string &temporaryStem)
{
    const std::string fittedStem = fitted(stem);
    // An unnamed file is named through /proc, which a container may lack.
    if (::access("/proc/self/fd", X_OK) == 0) {
        Descriptor file(SystemIo::open(folderOf(stem), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (file.isOpen())
            return NewFile(std::move(file), fittedStem, {});
        // A file system without unnamed files says so in one of these; others are final.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    std::string name =
        (temporaryStem.empty() ? fittedStem : fitted(temporaryStem)) + suffixTemplate;
    Descriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.isOpen())
        return errno;
    // mkostemp creates with mode 0600, whatever was asked for. On failure no NewFile owns the name
    // yet, so it is removed here, with errno saved before unlink can change it.
    if (::fchmod(file.get(), mode) != 0) {
        const int error = errno;
        SystemIo::unlink(name);
        return error;
    }
    return NewFile(std::move(file), fittedStem, name);
}

int NewFile::link(const std::string &path) const
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_file.get());
    // The /proc entry is a symbolic link; the flag makes the new name one for the open file behind
    // it.
    return SystemIo::linkAt(self, path, AT_SYMLINK_FOLLOW);
}

std::variant<std::string, int> NewFile::name(std::string_view suffix)
{
    if (!m_name.empty())
        return m_name;
    for (int tries = 0; tries < nameTries; ++tries) {
        const std::string name = randomName(fitted(m_stem, suffix.size())) + std::string(suffix);
        const int error = link(name);
        if (error == 0) {
            m_name = name;
            return name;
        }
        // A link never replaces a file, so a taken name shows as EEXIST, and only then is another
        // drawn.
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int NewFile::nameExactly(const std::string &path)
{
    if (m_unnamed) {
        if (const int error = link(path))
            return error;
    } else if (const int error = SystemIo::linkAt(m_name, path, 0)) {
        return error;
    } else {
        // Link and then unlink, because a rename would replace a file already at path. When the
        // link fails, m_name still holds the temporary name for the destructor to remove.
        SystemIo::unlink(m_name);
    }
    m_name = path;
    return 0;
}
