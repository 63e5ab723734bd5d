#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Names of files as the program keeps and compares them. A name is a QString that holds
// the system's bytes exactly: UTF-8 where they are UTF-8, and each other byte as one of the
// characters U+DC80..U+DCFF, which no UTF-8 name can hold. Such a name reaches the system
// through toNative() only, never through Qt's own file classes, which would read it as a
// different file.
namespace FilePath {

QString fromNative(QByteArrayView bytes);
QByteArray toNative(QStringView name);
// Whether the name holds only what Qt's file classes and settings keep exactly.
bool isExact(QStringView name);
// The name for people to read: each byte that is not UTF-8 shown as \xNN.
QString display(QStringView name);

// The current folder, by its bytes.
QString currentFolder();
// The full path of a name, made absolute by putting the current folder in front; ".." is
// left for the system to resolve.
QString full(const QString &fileName);
// The full path with its folder resolved by the system, symbolic links and ".." included,
// and its last part as it was: how a path is stored. The full path where no folder is there.
QString canonical(const QString &fileName);
// The last part of a full path.
QString fileName(const QString &path);

// Whether a regular file stands there that may be written. A file without a write bit for
// anyone is read-only even to root, who could write it all the same.
bool isWritableFile(const QString &path);

// Whether two names reach the same file: the same path once symbolic links are resolved,
// or, on a file system that ignores case, names that differ only in case.
bool same(const QString &a, const QString &b);

} // namespace FilePath
