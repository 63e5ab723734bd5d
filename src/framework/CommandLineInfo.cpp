#include "CommandLineInfo.h"

#include "FileName.h"

#include <unistd.h>

#include <array>

namespace {

// "/" also begins every full path here: it begins a switch only where no path could be meant,
// a single name that is not a file in the root folder.
bool isSwitch(const QString &argument)
{
    if (argument.startsWith(QLatin1Char('-')))
        return true;
    return argument.startsWith(QLatin1Char('/')) && argument.indexOf(QLatin1Char('/'), 1) < 0 &&
           ::access(FileName::toNative(argument).constData(), F_OK) != 0;
}

} // namespace

CommandLineInfo CommandLineInfo::parse(const QStringList &arguments)
{
    CommandLineInfo info;
    const std::array<QString *, 3> printerParts = {&info.printer, &info.driver, &info.port};
    for (const QString &argument : arguments) {
        if (isSwitch(argument)) {
            const QString name = argument.mid(1);
            if (name == QLatin1String("p"))
                info.action = Action::Print;
            else if (name == QLatin1String("pt"))
                info.action = Action::PrintTo;
        } else if (info.fileName.isEmpty()) {
            info.fileName = argument;
        } else if (info.action == Action::PrintTo) {
            // After "pt", the names that follow the file name are printer, driver and port.
            for (QString *part : printerParts) {
                if (part->isEmpty()) {
                    *part = argument;
                    break;
                }
            }
        }
    }
    if (info.action == Action::NewFile && !info.fileName.isEmpty())
        info.action = Action::OpenFile;
    return info;
}
