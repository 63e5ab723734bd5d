// The command line and the recent-file menu on arbitrary names.

#include "CommandLineInfo.h"
#include "FileName.h"
#include "FuzzInput.h"
#include "RecentFileList.h"

#include <cstdlib>

namespace {

// Counted in QChar units, as QString::size() does, not in bytes.
constexpr qsizetype longestShownPath = 30;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList arguments;
    for (std::string_view part : parts(data, size))
        arguments << FileName::fromNative(QByteArrayView(part.data(), qsizetype(part.size())));

    const CommandLineInfo info = CommandLineInfo::parse(arguments);
    // The parser must hand back a file name exactly as it stood among the arguments; an empty name
    // passes the check.
    if (!info.fileName.isEmpty() && !arguments.contains(info.fileName))
        std::abort();

    RecentFileList files;
    for (const QString &argument : arguments) {
        if (!argument.isEmpty())
            files.add(argument);
    }
    // With no arguments value(0) yields an empty folder instead of reading past the list.
    const QString folder = arguments.value(0);
    for (int slot = 0; slot < files.count(); ++slot) {
        if (!FileName::isExact(files.path(slot)))
            std::abort(); // the settings could not give it back
        const QString shown = files.displayName(slot, folder);
        // A name of 31 units or more passes only if it is the bare file name, with no folder in
        // front.
        if (shown.size() > longestShownPath && shown != FileName::fileName(files.path(slot)))
            std::abort();
    }
    return 0;
}
