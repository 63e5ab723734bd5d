#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// Names of files as the program's windows keep and compare them. A name is a QString that
// holds the system's bytes exactly: UTF-8 where they are UTF-8, and each other byte as one of
// the characters U+DC80..U+DCFF, which no UTF-8 name can hold. Such a name reaches the system
// through toNative() only, never through Qt's own file classes, which would read it as a
// different file.
namespace FileName {

QString fromNative(QByteArrayView bytes);
QByteArray toNative(QStringView name);
std::string toPath(QStringView name);
// Whether the name holds only what Qt's file classes and settings keep exactly.
bool isExact(QStringView name);
// The name for people to read: each byte that is not UTF-8 shown as \xNN.
QString display(QStringView name);
QString display(std::string_view path);

// What FilePath tells of the name, in this form.
QString currentFolder();
QString full(const QString &fileName);
QString canonical(const QString &fileName);
QString fileName(const QString &path);
bool isWritableFile(const QString &path);

// Whether two names reach the same file: the same path once symbolic links are resolved,
// or, on a file system that ignores case, names that differ only in case.
bool same(const QString &a, const QString &b);

} // namespace FileName
