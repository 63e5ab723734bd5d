#include "FilePath.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace FilePath {
namespace {

QString resolved(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool sameInode(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

QString full(const QString &fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

bool same(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ra = resolved(a);
    const QString rb = resolved(b);
    if (ra == rb)
        return true;
    // Only a file system that ignores case lets two such names reach one file.
    return ra.compare(rb, Qt::CaseInsensitive) == 0 && sameInode(ra, rb);
}

} // namespace FilePath
