/*
 * Reads a whole file through a BoundedReader, or gathers bytes in a string; holding a reader is
 * what makes an archive a loading one. Errors that the reader returns as values become
 * ArchiveException here.
 */
#include "Archive.h"

#include "ArchiveException.h"
#include "FileName.h"

Archive::Archive(std::optional<BoundedReader> reader, QString path)
    : m_reader(std::move(reader)), m_path(std::move(path))
{
}

Archive Archive::loading(const QString &path)
{
    auto opened = BoundedReader::open(FileName::toPath(path));
    if (const FileError *error = std::get_if<FileError>(&opened))
        throw ArchiveException(*error);
    return Archive(std::move(std::get<BoundedReader>(opened)), path);
}

Archive Archive::storing()
{
    return Archive(std::nullopt, QString());
}

std::string Archive::readAll(std::int64_t limit)
{
    // Needs a loading archive, since a storing one has no reader to dereference.
    BoundedReader::Result read = m_reader->readAll(limit);
    if (const FileError *error = std::get_if<FileError>(&read))
        throw ArchiveException(*error);
    if (std::holds_alternative<BoundedReader::TooLarge>(read))
        throw ArchiveException(ArchiveException::Kind::TooLarge);
    return std::move(std::get<std::string>(read));
}

void Archive::write(std::string_view bytes)
{
    m_written += bytes;
}
