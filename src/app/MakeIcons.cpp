// Writes the program's icon as the files of the hicolor icon theme, for installing:
// make-icons FOLDER gives FOLDER/hicolor/NxN/apps/vorbalin.png and, drawn by the same code,
// FOLDER/hicolor/scalable/apps/vorbalin.svg.

#include "AppIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int themeSizes[] = {16, 32, 48, 256};
// The scalable drawing's own size; the theme scales it to each size it shows.
constexpr int scalableSize = 256;

bool writeScalable(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QSvgGenerator drawing;
    drawing.setFileName(folder + QStringLiteral("/vorbalin.svg"));
    drawing.setSize(QSize(scalableSize, scalableSize));
    drawing.setViewBox(QRect(0, 0, scalableSize, scalableSize));
    drawing.setTitle(QStringLiteral("Vorbalin"));
    QPainter painter;
    if (!painter.begin(&drawing))
        return false;
    AppIcon::draw(painter, scalableSize);
    return painter.end();
}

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
    const QString scalable = QStringLiteral("%1/hicolor/scalable/apps").arg(argv[1]);
    if (!writeScalable(scalable)) {
        std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(scalable));
        return 1;
    }
    return 0;
}
