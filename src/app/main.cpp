#include "CVorbalinApp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VORBALIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorbalin"));
    CVorbalinApp vorbalin(QApplication::arguments().mid(1));
    return vorbalin.run();
}
