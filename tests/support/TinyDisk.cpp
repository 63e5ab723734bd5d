/*
 * Mounts a tmpfs of the given size on a temporary folder, lets a test fill it up to a chosen
 * remainder, and unmounts it at the end. Check isMounted() before calling fullWith(), whose
 * filling loop ends only when a write falls short.
 */
#include "TinyDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>

#include <unistd.h>

TinyDisk::TinyDisk(qint64 bytes)
{
    if (geteuid() != 0 || !m_dir.isValid())
        return;
    const QStringList mount = {"-t",    "tmpfs",     "-o", QStringLiteral("size=%1").arg(bytes),
                               "tmpfs", m_dir.path()};
    // A mount program that fails or cannot be started gives a number other than 0.
    m_mounted = QProcess::execute("mount", mount) == 0;
}

QString TinyDisk::fullWith(const QString &name, const QByteArray &old, qint64 freeBytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size() || !file.flush())
        return {};
    QFile filler(m_dir.filePath("filler"));
    // Unbuffered, so that a write without room falls short at once instead of waiting in QFile's
    // buffer.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {};
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size())
        ;
    // A page the last write only began may still be in use.
    const qint64 filled = filler.size() / page.size() * page.size();
    // With ten pages filled and 4096 bytes to free, the filler shrinks from 40960 to 36864 bytes.
    return filler.resize(std::max<qint64>(0, filled - freeBytes)) ? path : QString();
}

QStringList TinyDisk::files() const
{
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
}

void TinyDisk::addSaveRows()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("freeBytes");
    // clang-format off
    QTest::newRow("3 bytes, nothing free") << 3 << qint64(0);
    QTest::newRow("4 KiB, nothing free") << 4096 << qint64(0);
    QTest::newRow("16 KiB, nothing free") << 16384 << qint64(0);
    QTest::newRow("16 KiB + 1, nothing free") << 16385 << qint64(0);
    QTest::newRow("12,000 bytes, 4 KiB free") << 12000 << qint64(4096);
    // clang-format on
}

// Members are destroyed after this body, so the unmount comes before m_dir removes its folder.
TinyDisk::~TinyDisk()
{
    if (m_mounted)
        QProcess::execute("umount", {m_dir.path()});
}
