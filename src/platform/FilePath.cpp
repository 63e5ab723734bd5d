#include "FilePath.h"

#include "Utf8.h"

#include <QStringList>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace FilePath {
namespace {

constexpr char16_t escapeBase = 0xDC00;
constexpr char16_t firstEscape = 0xDC80;
constexpr char16_t lastEscape = 0xDCFF;
const QString escapeForm = QStringLiteral("\\x%1");

// Whether the character at i stands for a byte: a low surrogate in the escapes' range that is
// not the second half of a pair.
bool isEscapeAt(QStringView name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    return c >= firstEscape && c <= lastEscape && (i == 0 || !name[i - 1].isHighSurrogate());
}

void appendCode(QString &name, char32_t code)
{
    if (code < 0x10000) {
        name += QChar(char16_t(code));
        return;
    }
    name += QChar(QChar::highSurrogate(code));
    name += QChar(QChar::lowSurrogate(code));
}

// The path with every link and ".." resolved by the system; none where it is not there.
std::optional<QString> realPath(const QString &path)
{
    std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(toNative(path).constData(), nullptr), &std::free);
    return real ? std::optional<QString>(fromNative(real.get())) : std::nullopt;
}

QString resolved(const QString &path)
{
    return realPath(path).value_or(path);
}

bool sameInode(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return ::stat(toNative(a).constData(), &sa) == 0 && ::stat(toNative(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

QString fromNative(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    const char *in = bytes.data();
    const char *const end = in + bytes.size();
    while (in < end) {
        const Utf8::Sequence sequence = Utf8::next(in, end);
        if (sequence.wellFormed) {
            appendCode(name, sequence.code);
        } else {
            for (size_t i = 0; i < sequence.length; ++i)
                name += QChar(char16_t(escapeBase + static_cast<unsigned char>(in[i])));
        }
        in += sequence.length;
    }
    return name;
}

QByteArray toNative(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype plain = 0; // where the run of characters that are not escapes began
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isEscapeAt(name, i))
            continue;
        bytes += name.sliced(plain, i - plain).toUtf8();
        if (i < name.size())
            bytes += char(name[i].unicode() - escapeBase);
        plain = i + 1;
    }
    return bytes;
}

bool isExact(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isEscapeAt(name, i))
            return false;
    }
    return true;
}

QString display(QStringView name)
{
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isEscapeAt(name, i))
            shown += escapeForm.arg(QString::number(name[i].unicode() - escapeBase, 16).toUpper());
        else
            shown += name[i];
    }
    return shown;
}

QString currentFolder()
{
    std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? fromNative(folder.get()) : QString();
}

QString full(const QString &fileName)
{
    // ".." stays: after a symbolic link it leads beside the link's target, which only the
    // kernel knows. Empty and "." parts change nothing and go.
    const bool absolute = fileName.startsWith(QLatin1Char('/'));
    const QString path = absolute ? fileName : currentFolder() + QLatin1Char('/') + fileName;
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    QString cleaned = QLatin1Char('/') + parts.join(QLatin1Char('/'));
    if (path.endsWith(QLatin1Char('/')) && !parts.isEmpty())
        cleaned += QLatin1Char('/'); // a name that must be a folder
    return cleaned;
}

QString canonical(const QString &fileName)
{
    QString path = full(fileName);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString last = path.mid(slash + 1);
    if (last.isEmpty() || last == QStringLiteral(".."))
        return resolved(path);
    const std::optional<QString> folder =
        realPath(slash == 0 ? QStringLiteral("/") : path.left(slash));
    if (!folder)
        return path; // the folder is not there: nothing to resolve
    return (folder->endsWith(QLatin1Char('/')) ? *folder : *folder + QLatin1Char('/')) + last;
}

QString fileName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isWritableFile(const QString &path)
{
    const QByteArray native = toNative(path);
    struct stat info;
    return ::stat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(native.constData(), W_OK) == 0;
}

bool same(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ra = resolved(full(a));
    const QString rb = resolved(full(b));
    if (ra == rb)
        return true;
    // Only a file system that ignores case lets two such names reach one file.
    return ra.compare(rb, Qt::CaseInsensitive) == 0 && sameInode(ra, rb);
}

} // namespace FilePath
