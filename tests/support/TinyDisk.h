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
    // Fills the disk with a file named "filler", then frees freeBytes of it again (in whole
    // pages, as tmpfs counts).
    bool fillLeaving(qint64 freeBytes);

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
