#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own, to fill up: a tmpfs mounted for the test. Mounting needs
// root; elsewhere isMounted() is false and the test skips.
class TinyDisk
{
public:
    explicit TinyDisk(qint64 bytes);
    ~TinyDisk();
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // Writes the old file, fills the disk with a file named "filler", then frees freeBytes
    // of it again (in whole pages, as tmpfs counts). The old file's path, or "" on failure.
    QString fullWith(const QString &name, const QByteArray &old, qint64 freeBytes);
    QStringList files() const;

    // The rows of the tests that save onto a full disk: columns "size", the bytes saved, and
    // "freeBytes", what the disk has left. Small saves that a write buffer would hold included.
    static void addSaveRows();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
