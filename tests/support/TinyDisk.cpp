#include "TinyDisk.h"

#include <QProcess>

#include <unistd.h>

TinyDisk::TinyDisk(qint64 bytes)
{
    if (geteuid() != 0 || !m_dir.isValid())
        return;
    const QStringList mount = {"-t",    "tmpfs",     "-o", QStringLiteral("size=%1").arg(bytes),
                               "tmpfs", m_dir.path()};
    m_mounted = QProcess::execute("mount", mount) == 0;
}

TinyDisk::~TinyDisk()
{
    if (m_mounted)
        QProcess::execute("umount", {m_dir.path()});
}
