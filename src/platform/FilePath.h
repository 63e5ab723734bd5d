#pragma once

#include <QString>

// Names of files as the program compares them.
namespace FilePath {

// The full path of a name, made absolute against the current folder.
QString full(const QString &fileName);

// Whether two names reach the same file: the same path once symbolic links are resolved,
// or, on a file system that ignores case, names that differ only in case.
bool same(const QString &a, const QString &b);

} // namespace FilePath
