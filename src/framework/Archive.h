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

    // Loading: the file's bytes up to its end, whatever size it claims; more than limit
    // bytes throw TooLarge.
    QByteArray readAll(qint64 limit);

    // Storing: appends bytes to the file's contents.
    void write(const QByteArray &bytes);
    const QByteArray &written() const { return m_written; }

private:
    Archive(int fd, QString path);
    // Whether a pipe had more to read within a moment.
    bool awaitData() const;

    int m_fd;
    bool m_pipe = false;
    QString m_path;
    QByteArray m_written;
};
