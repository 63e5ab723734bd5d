#include "Archive.h"

#include "ArchiveException.h"

Archive::Archive(std::optional<BoundedReader> reader) : m_reader(std::move(reader)) {}

Archive Archive::loading(const QString &path)
{
    auto opened = BoundedReader::open(path);
    if (const FileError *error = std::get_if<FileError>(&opened))
        throw ArchiveException(*error);
    return Archive(std::move(std::get<BoundedReader>(opened)));
}

Archive Archive::storing()
{
    return Archive(std::nullopt);
}

QByteArray Archive::readAll(qint64 limit)
{
    BoundedReader::Result read = m_reader->readAll(limit);
    if (const FileError *error = std::get_if<FileError>(&read))
        throw ArchiveException(*error);
    if (std::holds_alternative<BoundedReader::TooLarge>(read))
        throw ArchiveException(ArchiveException::Kind::TooLarge);
    return std::move(std::get<QByteArray>(read));
}

void Archive::write(const QByteArray &bytes)
{
    m_written += bytes;
}
