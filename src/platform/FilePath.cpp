/*
 * Works on file names as plain bytes: shows them to people, makes them absolute and resolves them.
 * full tidies a path by its text alone, while canonical starts from that result and asks the
 * system about the folder. Where the system cannot resolve a path, canonical falls back to what
 * full gave.
 */
#include "FilePath.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace FilePath {
namespace {

constexpr char separator = '/';
constexpr std::string_view hexDigits = "0123456789ABCDEF";

// The high half of the byte comes first: 0xE9 gives \xE9.
void appendEscaped(std::string &shown, unsigned char byte)
{
    shown += "\\x";
    shown += hexDigits[byte >> 4];
    shown += hexDigits[byte & 0xF];
}

// The parts of a path between its separators, without the empty and "." ones, which change
// nothing.
std::vector<std::string_view> partsOf(std::string_view path)
{
    // The views point into path, which must outlive them.
    std::vector<std::string_view> parts;
    size_t start = 0;
    // With start at the very end the loop runs once more on an empty part, which is dropped, and
    // then start passes the end. "/a//./b" gives "a" and "b".
    while (start <= path.size()) {
        const size_t end = std::min(path.find(separator, start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

} // namespace

std::string display(std::string_view name)
{
    std::string shown;
    shown.reserve(name.size());
    const char *in = name.data();
    const char *const end = in + name.size();
    while (in < end) {
        const Utf8::Sequence sequence = Utf8::next(in, end);
        for (size_t i = 0; i < sequence.length; ++i) {
            if (sequence.wellFormed)
                shown += in[i];
            else
                appendEscaped(shown, static_cast<unsigned char>(in[i]));
        }
        in += sequence.length;
    }
    return shown;
}

std::string currentFolder()
{
    // Given no buffer, getcwd allocates one of the size it needs, which has to be freed with free.
    const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

std::string full(std::string_view fileName)
{
    // ".." stays: after a symbolic link it leads beside the link's target, which only the
    // kernel knows.
    const bool absolute = !fileName.empty() && fileName.front() == separator;
    const std::string path =
        absolute ? std::string(fileName) : currentFolder() + separator + std::string(fileName);
    const std::vector<std::string_view> parts = partsOf(path);
    std::string cleaned;
    cleaned.reserve(path.size());
    for (const std::string_view part : parts)
        (cleaned += separator) += part;
    // In the folder /x, "./a//b/" becomes "/x/a/b/": doubled separators and "." go, the one at the
    // end stays.
    if (parts.empty() || path.back() == separator)
        cleaned += separator; // the root, or a name that must be a folder
    return cleaned;
}

std::optional<std::string> realPath(const std::string &path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::optional<std::string>(real.get()) : std::nullopt;
}

// Resolving only the folder lets a file that does not exist yet have a stored path, and a link as
// last part keeps its own name. If /l links to /data, then /l/a becomes /data/a.
std::string canonical(std::string_view fileName)
{
    std::string path = full(fileName);
    const size_t slash = path.rfind(separator);
    const std::string_view last = std::string_view(path).substr(slash + 1);
    // After a final separator or ".." there is no name to keep, so the whole path is resolved.
    if (last.empty() || last == "..")
        return realPath(path).value_or(path);
    // For a file right under the root the part before the slash is empty, so the root is named
    // outright.
    const std::optional<std::string> folder =
        realPath(slash == 0 ? std::string(1, separator) : path.substr(0, slash));
    if (!folder)
        return path; // the folder is not there: nothing to resolve
    std::string stored = *folder;
    // Only the root comes back with a separator at its end; adding another would give "//a".
    if (stored.back() != separator)
        stored += separator;
    stored += last;
    return stored;
}

// A path that ends in a separator gives an empty name.
std::string_view fileName(std::string_view path)
{
    const size_t slash = path.rfind(separator);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool isWritableFile(const std::string &path)
{
    struct stat info;
    // stat follows links, so the target is what counts. The mode bits are tested because access
    // lets root write regardless of them; access adds what they do not tell, such as a file system
    // mounted read-only.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

} // namespace FilePath
