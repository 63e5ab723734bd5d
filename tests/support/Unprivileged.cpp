/*
 * Builds command lines that set the state folder through env and, for root, drop to user and group
 * 65534 through setpriv first. The state folder is made once per process, and as root it is handed
 * to that user so that the program can write there.
 */
#include "Unprivileged.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace Unprivileged {
namespace {

const QString nobody = QStringLiteral("65534");

bool isRoot()
{
    return geteuid() == 0;
}

} // namespace

QString stateFolder()
{
    static QTemporaryDir folder;
    if (isRoot())
        (void)!::chown(QFile::encodeName(folder.path()).constData(), 65534, 65534);
    return folder.path();
}

bool available()
{
    return !isRoot() || !QStandardPaths::findExecutable("setpriv").isEmpty();
}

QStringList command(const QString &program, const QStringList &arguments)
{
    const QStringList withState = {"env", "XDG_STATE_HOME=" + stateFolder(), program};
    if (!isRoot())
        return withState + arguments;
    return QStringList{"setpriv", "--reuid=" + nobody, "--regid=" + nobody, "--clear-groups"} +
           withState + arguments;
}

void openUp(const QString &folder)
{
    // ReadOther lets others list the folder and ExeOther lets them enter it; the permissions
    // already set stay.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther);
}

} // namespace Unprivileged
