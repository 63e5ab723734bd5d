#pragma once

#include <QStringList>

// Permission tests mean nothing to root, who may read and write anything: as root, such a
// test runs its program as the unprivileged user "nobody".
namespace Unprivileged {

// Whether permissions hold for a program started through command().
bool available();
// The command line that runs program with arguments without root's privileges, with a
// state folder of that user's own.
QStringList command(const QString &program, const QStringList &arguments);
// The state folder that command() gives the program: its backup copies are there.
QString stateFolder();
// Lets nobody read a folder the test made (temporary folders are private to their owner).
void openUp(const QString &folder);

} // namespace Unprivileged
