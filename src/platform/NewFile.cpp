#include "NewFile.h"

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

// The stem cut so that stem and suffix make a name the system takes.
QByteArray fitted(const QByteArray &stem)
{
    const qsizetype slash = stem.lastIndexOf('/');
    const QByteArray base = stem.mid(slash + 1).left(NAME_MAX - qsizetype(suffixLength));
    return stem.left(slash + 1) + base;
}

QByteArray folderOf(const QByteArray &stem)
{
    const qsizetype slash = stem.lastIndexOf('/');
    return slash <= 0 ? QByteArray(slash == 0 ? "/" : ".") : stem.left(slash);
}

QByteArray randomName(const QByteArray &stem)
{
    static thread_local std::mt19937 random{std::random_device()()};
    std::uniform_int_distribution<size_t> letter(0, sizeof suffixLetters - 2);
    QByteArray name = stem + '.';
    for (size_t i = 1; i < suffixLength; ++i)
        name += suffixLetters[letter(random)];
    return name;
}

} // namespace

NewFile::NewFile(Descriptor file, QByteArray stem, QByteArray name)
    : m_file(std::move(file)), m_stem(std::move(stem)), m_name(std::move(name)),
      m_unnamed(m_name.isEmpty())
{
}

NewFile::NewFile(NewFile &&other) noexcept
    : m_file(std::move(other.m_file)), m_stem(std::move(other.m_stem)),
      m_name(std::exchange(other.m_name, QByteArray())), m_unnamed(other.m_unnamed)
{
}

NewFile::~NewFile()
{
    if (!m_name.isEmpty())
        ::unlink(m_name.constData());
}

std::variant<NewFile, int> NewFile::create(const QByteArray &stem, mode_t mode)
{
    const QByteArray fittedStem = fitted(stem);
    // An unnamed file is named through /proc, which a container may lack.
    if (::access("/proc/self/fd", X_OK) == 0) {
        Descriptor file(::open(folderOf(stem).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (file.isOpen())
            return NewFile(std::move(file), fittedStem, {});
        // A file system without unnamed files says so in one of these; others are final.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    QByteArray name = fittedStem + suffixTemplate;
    Descriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.isOpen())
        return errno;
    if (::fchmod(file.get(), mode) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        return error;
    }
    return NewFile(std::move(file), fittedStem, name);
}

int NewFile::link(const QByteArray &path) const
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.get());
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
}

std::variant<QByteArray, int> NewFile::name()
{
    if (!m_name.isEmpty())
        return m_name;
    for (int tries = 0; tries < nameTries; ++tries) {
        const QByteArray name = randomName(m_stem);
        const int error = link(name);
        if (error == 0) {
            m_name = name;
            return name;
        }
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int NewFile::nameExactly(const QByteArray &path)
{
    if (m_unnamed) {
        if (const int error = link(path))
            return error;
    } else if (::link(m_name.constData(), path.constData()) != 0) {
        return errno;
    } else {
        ::unlink(m_name.constData());
    }
    m_name = path;
    return 0;
}
