#include "CVorbalinApp.h"
#include "CommandLineInfo.h"
#include "FileName.h"
#include "StreamPrompter.h"
#include "Translations.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char *const usage = QT_TRANSLATE_NOOP(
    "Usage", "usage: vorbalin [FILE]\n"
             "       vorbalin /p FILE\n"
             "       vorbalin /pt FILE PRINTER\n"
             "       vorbalin --help | --version\n"
             "\n"
             "Opens FILE, or a new document, to edit and to build a word list from.\n"
             "/p prints FILE on the default printer and ends, /pt on the printer\n"
             "named; both work without a display. -p and -pt do the same.\n");

bool asks(int argc, char **argv, std::initializer_list<const char *> options)
{
    if (argc != 2)
        return false;
    for (const char *option : options) {
        if (std::strcmp(argv[1], option) == 0)
            return true;
    }
    return false;
}

QStringList argumentsOf(int argc, char **argv)
{
    // The names stay as their bytes: QApplication::arguments() would turn those that are
    // not UTF-8 into other names.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(FileName::fromNative(argv[i]));
    return arguments;
}

// Printing from the command line needs no window: with no display to show one on, Qt's
// offscreen platform serves, and messages go to standard error.
bool printsWithoutDisplay(int argc, char **argv)
{
    const CommandLineInfo::Action action = CommandLineInfo::parse(argumentsOf(argc, argv)).action;
    const bool printing =
        action == CommandLineInfo::Action::Print || action == CommandLineInfo::Action::PrintTo;
    return printing && std::getenv("DISPLAY") == nullptr &&
           std::getenv("WAYLAND_DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // Answered before Qt starts, so that they need no display.
    if (asks(argc, argv, {"--version"})) {
        std::printf("vorbalin %s\n", VORBALIN_VERSION);
        return 0;
    }
    if (asks(argc, argv, {"--help", "-h"})) {
        std::fputs(Translations::text(QLocale::system(), "Usage", usage).toLocal8Bit().constData(),
                   stdout);
        return 0;
    }
    const bool headless = printsWithoutDisplay(argc, argv);
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Translations::install(QLocale::system());
    QApplication::setApplicationVersion(QStringLiteral(VORBALIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorbalin"));
    StreamPrompter toStandardError;
    if (headless)
        Prompter::install(&toStandardError);
    // Qt has taken its own options out of argv by now.
    CVorbalinApp vorbalin(argumentsOf(argc, argv));
    const int status = vorbalin.run();
    Prompter::install(nullptr);
    return status;
}
