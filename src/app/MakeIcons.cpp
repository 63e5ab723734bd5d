// Writes the program's icon as the PNG files of the hicolor icon theme, for installing:
// make-icons FOLDER gives FOLDER/hicolor/NxN/apps/vorbalin.png.

#include "AppIcon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int themeSizes[] = {16, 32, 48, 256};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: make-icons FOLDER\n", stderr);
        return 2;
    }
    for (int size : themeSizes) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(argv[1]).arg(size);
        if (!QDir().mkpath(folder) || !AppIcon::pixmap(size).save(folder + "/vorbalin.png")) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
