#pragma once

#include <QByteArray>
#include <QList>

// A program run with arguments that are bytes, not text: QProcess would pass a name that is
// not UTF-8 as another name.
namespace RawProcess {

struct Result
{
    int exitCode; // -1 when the program did not end normally
    QByteArray out;
    QByteArray err;
};

Result run(const QList<QByteArray> &command, const QByteArray &input = {},
           const QByteArray &folder = {});

} // namespace RawProcess
