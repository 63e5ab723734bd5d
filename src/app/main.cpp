#include "CVorbalinApp.h"
#include "CommandLineInfo.h"
#include "FileName.h"
#include "LocaleCharset.h"
#include "MessageLanguages.h"
#include "ProgramText.h"
#include "ProgramTranslation.h"
#include "StandardOutput.h"
#include "StreamPrompter.h"

#include <QApplication>

#include <clocale>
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

const char *const noDisplay = QT_TRANSLATE_NOOP("Usage", "cannot open the display");
// Qt's categories for its platform plugins, whose lines lead up to a failed start.
constexpr std::string_view platformCategory = "qt.qpa.";

// A line on standard error after the program's name, in the user's language.
void say(const char *context, const char *source, const std::string &after = {})
{
    const std::string line = "vorbalin: " + ProgramText::said(context, source) + after + "\n";
    std::fputs(LocaleCharset::fromUtf8(line).c_str(), stderr);
}

// What --help and --version wrote reaches standard output, or the program says why.
int finishedOutput()
{
    const std::optional<int> error = StandardOutput::close();
    if (!error)
        return 0;
    say("StandardOutput", StandardOutput::name, std::string(": ") + std::strerror(*error));
    return 1;
}

// Without a display to show the window on Qt ends the program while it starts (a fatal
// message, then abort and a core dump); the user gets one line and status 1 instead, and Qt's
// lines on the way there are left out.
QtMessageHandler qtHandler = nullptr;

void whileStarting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        say("Usage", noDisplay);
        std::_Exit(1);
    }
    const bool ofThePlatform =
        context.category != nullptr &&
        std::string_view(context.category).substr(0, platformCategory.size()) == platformCategory;
    if (!ofThePlatform && qtHandler != nullptr)
        qtHandler(type, context, message);
}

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
    std::setlocale(LC_CTYPE, ""); // the character set of messages before Qt starts
    // Answered before Qt starts, so that they need no display.
    if (asks(argc, argv, {"--version"})) {
        std::printf("vorbalin %s\n", VORBALIN_VERSION);
        return finishedOutput();
    }
    if (asks(argc, argv, {"--help", "-h"})) {
        std::fputs(LocaleCharset::fromUtf8(ProgramText::said("Usage", usage)).c_str(), stdout);
        return finishedOutput();
    }
    const bool headless = printsWithoutDisplay(argc, argv);
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(whileStarting);
    QApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    ProgramTranslation::install(MessageLanguages::wanted());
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
