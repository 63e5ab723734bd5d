#include "RecentFileList.h"

#include "FileName.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <climits>

namespace {

const QString section = QStringLiteral("Recent File List");
const QString entryKey = QStringLiteral("File%1");
constexpr qsizetype longestName = 30;
const QString ellipsis = QStringLiteral("/...");

// The part a shortened path keeps in front: "/" and the first folder, or "/" alone for a
// file in the root folder.
QString volumeOf(const QString &path)
{
    const qsizetype second = path.indexOf(QLatin1Char('/'), 1);
    return second < 0 ? QStringLiteral("/") : path.left(second);
}

QString shortened(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    if (path.size() <= longestName)
        return path;
    const QString volume = volumeOf(path);
    if (name.size() > longestName ||
        volume.size() + ellipsis.size() + 1 + name.size() > longestName)
        return name;
    // Drop folders after the volume from the front until the rest fits.
    QString tail = path.mid(volume.size());
    while (volume.size() + ellipsis.size() + tail.size() > longestName)
        tail = tail.mid(tail.indexOf(QLatin1Char('/'), 1));
    return volume + ellipsis + tail;
}

// No file has a longer path; a longer entry is damage, and would make the menu crawl.
bool isPossiblePath(const QString &path)
{
    return path.size() < PATH_MAX && FileName::toNative(path).size() < PATH_MAX;
}

} // namespace

int RecentFileList::count() const
{
    int used = 0;
    while (used < slotCount && !m_paths[size_t(used)].isEmpty())
        ++used;
    return used;
}

void RecentFileList::add(const QString &fileName)
{
    const QString path = FileName::canonical(fileName);
    // The settings could not give such a name back byte for byte, and would open another file.
    if (!FileName::isExact(path))
        return;
    int slot = 0;
    while (slot < slotCount - 1 && !m_paths[size_t(slot)].isEmpty() &&
           !FileName::same(m_paths[size_t(slot)], path))
        ++slot;
    for (; slot > 0; --slot)
        m_paths[size_t(slot)] = m_paths[size_t(slot - 1)];
    m_paths[0] = path;
}

void RecentFileList::remove(const QString &fileName)
{
    int slot = 0;
    while (slot < slotCount && !FileName::same(m_paths[size_t(slot)], fileName))
        ++slot;
    if (slot == slotCount)
        return;
    for (; slot < slotCount - 1; ++slot)
        m_paths[size_t(slot)] = m_paths[size_t(slot) + 1];
    m_paths[slotCount - 1].clear();
}

QString RecentFileList::displayName(int slot, const QString &folder) const
{
    const QString &path = m_paths[size_t(slot)];
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (file.absolutePath() == QDir(folder).absolutePath())
        return file.fileName();
    return shortened(path);
}

void RecentFileList::read(QSettings &settings)
{
    settings.beginGroup(section);
    int used = 0;
    for (int slot = 0; slot < slotCount; ++slot) {
        const QString path = settings.value(entryKey.arg(slot + 1)).toString();
        if (!path.isEmpty() && isPossiblePath(path))
            m_paths[size_t(used++)] = path;
    }
    settings.endGroup();
}

void RecentFileList::write(QSettings &settings) const
{
    settings.remove(section);
    settings.beginGroup(section);
    for (int slot = 0; slot < count(); ++slot)
        settings.setValue(entryKey.arg(slot + 1), m_paths[size_t(slot)]);
    settings.endGroup();
    settings.sync();
}
