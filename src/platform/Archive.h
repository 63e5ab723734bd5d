#pragma once

#include <QByteArray>
#include <QString>

// A document's file for the length of one load or store. A loading archive reads the open
// file; a storing archive gathers the bytes, which its document then writes out whole.
// Failures are thrown as ArchiveException.
class Archive
{
public:
    // Opens the file for reading.
    static Archive loading(const QString &path);
    static Archive storing();

    Archive(Archive &&other) noexcept;
    Archive &operator=(Archive &&) = delete;
    Archive(const Archive &) = delete;
    ~Archive();

    bool isLoading() const { return m_fd >= 0; }

    // Loading: the file's length in bytes, and up to count bytes from where reading stands;
    // fewer only at the end of the file.
    qint64 length() const;
    QByteArray read(qint64 count);

    // Storing: appends bytes to the file's contents.
    void write(const QByteArray &bytes);
    const QByteArray &written() const { return m_written; }

private:
    Archive(int fd, QString path);

    int m_fd;
    QString m_path;
    QByteArray m_written;
};
