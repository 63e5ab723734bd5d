#include "TinyDisk.h"

#include <QFile>
#include <QProcess>

#include <algorithm>

#include <unistd.h>

TinyDisk::TinyDisk(qint64 bytes)
{
    if (geteuid() != 0 || !m_dir.isValid())
        return;
    const QStringList mount = {"-t",    "tmpfs",     "-o", QStringLiteral("size=%1").arg(bytes),
                               "tmpfs", m_dir.path()};
    m_mounted = QProcess::execute("mount", mount) == 0;
}

bool TinyDisk::fillLeaving(qint64 freeBytes)
{
    QFile filler(m_dir.filePath("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size())
        ;
    // A page the last write only began may still be in use.
    const qint64 filled = filler.size() / page.size() * page.size();
    return filler.resize(std::max<qint64>(0, filled - freeBytes));
}

TinyDisk::~TinyDisk()
{
    if (m_mounted)
        QProcess::execute("umount", {m_dir.path()});
}
