#pragma once

#include "FileError.h"

#include <optional>

// Why a document could not be loaded or stored.
class ArchiveException
{
public:
    enum class Kind {
        File,     // the system refused a read or write
        TooLarge, // longer than the document can hold
        Generic,  // anything else, a zero byte in the text included
    };

    explicit ArchiveException(Kind kind) : m_kind(kind) {}
    explicit ArchiveException(FileError error) : m_kind(Kind::File), m_error(std::move(error)) {}

    Kind kind() const { return m_kind; }
    const std::optional<FileError> &fileError() const { return m_error; }

private:
    Kind m_kind;
    std::optional<FileError> m_error;
};
