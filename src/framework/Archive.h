#pragma once

#include "BoundedReader.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A document's file for the length of one load or store. A loading archive reads the open
// file; a storing archive gathers the bytes, which its document then writes out whole.
// Failures are thrown as ArchiveException: a document's Serialize moves its contents with no
// result to give, as the framework's documents do, so a failure can only leave it so. Below
// the framework, failures are returned as values.
class Archive
{
public:
    // Opens the file for reading.
    static Archive loading(const QString &path);
    static Archive storing();

    bool isLoading() const { return m_reader.has_value(); }
    // Loading: the file's path.
    const QString &path() const { return m_path; }

    // Loading: the file's bytes up to its end, whatever size it claims; more than limit
    // bytes throw TooLarge.
    std::string readAll(std::int64_t limit);

    // Storing: appends bytes to the file's contents.
    void write(std::string_view bytes);
    const std::string &written() const { return m_written; }

private:
    Archive(std::optional<BoundedReader> reader, QString path);

    std::optional<BoundedReader> m_reader;
    QString m_path;
    std::string m_written;
};
