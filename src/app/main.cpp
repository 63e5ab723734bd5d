#include "CVorbalinApp.h"
#include "FilePath.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    // Answered before Qt starts, so that it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vorbalin %s\n", VORBALIN_VERSION);
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VORBALIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorbalin"));
    // Qt has taken its own options out of argv by now. The names stay as their bytes:
    // QApplication::arguments() would turn those that are not UTF-8 into other names.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(FilePath::fromNative(argv[i]));
    CVorbalinApp vorbalin(arguments);
    return vorbalin.run();
}
