#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Switches begin with "-", or with "/" where that cannot be
// a path; "p" prints the file and "pt" prints it on the printer named after it. Other
// switches are taken and ignored.
struct CommandLineInfo
{
    enum class Action { NewFile, OpenFile, Print, PrintTo };

    static CommandLineInfo parse(const QStringList &arguments);

    Action action = Action::NewFile;
    QString fileName;
    QString printer;
    QString driver;
    QString port;
};
