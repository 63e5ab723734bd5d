#pragma once

#include "Descriptor.h"
#include "FileError.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <variant>

// Reads a whole file for a command the user waits for: never more than a limit, and a file
// that is no regular file (a pipe, a device) for at most a moment from the open, after which
// its text is what arrived. A named pipe without a writer reads as empty; nothing blocks.
class BoundedReader
{
public:
    // A pipe's writer gets this long, from the open, to give all it has.
    static constexpr std::chrono::milliseconds patience{2000};

    struct TooLarge
    {
    };
    using Result = std::variant<QByteArray, TooLarge, FileError>;

    // Opens the file; a folder is refused as a file that may not be read. The name is as
    // FilePath keeps it, and errors name it so.
    static std::variant<BoundedReader, FileError> open(const QString &path);

    // The bytes up to the file's end, whatever size it claims, or up to the moment.
    Result readAll(qint64 limit);
    const QString &path() const { return m_path; }

private:
    using Clock = std::chrono::steady_clock;

    BoundedReader(Descriptor file, QString path, bool regular);
    // Whether more came before the moment ran out; false also when it has.
    std::variant<bool, FileError> awaitData() const;
    bool pastTheMoment() const;

    Descriptor m_file;
    QString m_path;
    bool m_regular;
    Clock::time_point m_deadline;
};
