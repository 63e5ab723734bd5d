#include "Unprivileged.h"

#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace Unprivileged {
namespace {

const QString nobody = QStringLiteral("65534");

bool isRoot()
{
    return geteuid() == 0;
}

} // namespace

bool available()
{
    return !isRoot() || !QStandardPaths::findExecutable("setpriv").isEmpty();
}

QStringList command(const QString &program, const QStringList &arguments)
{
    if (!isRoot())
        return QStringList{program} + arguments;
    return QStringList{"setpriv", "--reuid=" + nobody, "--regid=" + nobody, "--clear-groups",
                       program} +
           arguments;
}

void openUp(const QString &folder)
{
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther);
}

} // namespace Unprivileged
