#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names of files as the system has them: bytes, UTF-8 where they are UTF-8 and anything but
// '/' and the zero byte where they are not. A name is never decoded here, so every name a
// folder holds can be reached.
namespace FilePath {

// The name for people to read: each byte that is not UTF-8 shown as \xNN.
std::string display(std::string_view name);

// The current folder; empty where the system cannot tell it.
std::string currentFolder();
// The full path of a name, made absolute by putting the current folder in front; ".." is
// left for the system to resolve.
std::string full(std::string_view fileName);
// The path with every link and ".." resolved by the system; none where it is not there.
std::optional<std::string> realPath(const std::string &path);
// The full path with its folder resolved by the system, symbolic links and ".." included,
// and its last part as it was: how a path is stored. The full path where no folder is there.
std::string canonical(std::string_view fileName);
// The last part of a full path.
std::string_view fileName(std::string_view path);

// Whether a regular file stands there that may be written. A file without a write bit for
// anyone is read-only even to root, who could write it all the same.
bool isWritableFile(const std::string &path);

} // namespace FilePath
