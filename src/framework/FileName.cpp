/*
 * Moves file names between the system's bytes and QString without loss, and answers questions
 * about paths by handing the bytes to FilePath and converting the result back. fromNative turns
 * each byte outside well-formed UTF-8 into a lone low surrogate, and toNative turns it back into
 * that byte; both rely on the same escape range.
 */
#include "FileName.h"

#include "FilePath.h"
#include "Utf8.h"

#include <optional>
#include <sys/stat.h>

namespace FileName {
namespace {

constexpr char16_t escapeBase = 0xDC00;
// Bytes below 0x80 are valid UTF-8 on their own, so escapes start at 0x80; byte 0xE9 becomes
// U+DCE9.
constexpr char16_t firstEscape = 0xDC80;
constexpr char16_t lastEscape = 0xDCFF;

// Whether the character at i stands for a byte: a low surrogate in the escapes' range that is
// not the second half of a pair.
bool isEscapeAt(QStringView name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    // U+1F480 is stored as D83D DC80, and its second half must not be read as byte 0x80.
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

QString resolved(const QString &path)
{
    const std::optional<std::string> real = FilePath::realPath(toPath(path));
    // A path that cannot be resolved is compared as it stands.
    return real ? fromNative(*real) : path;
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
        // The loop advances by the sequence's length, so it ends only if that is at least one.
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
    // Runs one step past the end to flush the last run. For "a", U+DCE9, "b", step 1 writes "a"
    // and byte 0xE9, and step 3 writes "b".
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

std::string toPath(QStringView name)
{
    return toNative(name).toStdString();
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
    return display(toPath(name));
}

QString display(std::string_view path)
{
    return QString::fromStdString(FilePath::display(path));
}

QString currentFolder()
{
    return fromNative(FilePath::currentFolder());
}

QString full(const QString &fileName)
{
    return fromNative(FilePath::full(toPath(fileName)));
}

QString canonical(const QString &fileName)
{
    return fromNative(FilePath::canonical(toPath(fileName)));
}

QString fileName(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the whole name is returned; a path ending in a
    // slash gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isWritableFile(const QString &path)
{
    return FilePath::isWritableFile(toPath(path));
}

bool same(const QString &a, const QString &b)
{
    // An empty name, such as the path of an untitled document, matches nothing, not even another
    // empty one.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ra = resolved(full(a));
    const QString rb = resolved(full(b));
    if (ra == rb)
        return true;
    // Only a file system that ignores case lets two such names reach one file.
    return ra.compare(rb, Qt::CaseInsensitive) == 0 && sameInode(ra, rb);
}

} // namespace FileName
