#include "StreamPrompter.h"

#include <QCoreApplication>

#include <cstdio>

Prompter::Answer StreamPrompter::message(const QString &text, Icon, Buttons buttons)
{
    const QByteArray program = QCoreApplication::applicationName().toLower().toUtf8();
    std::fprintf(stderr, "%s: %s\n", program.constData(), text.toUtf8().constData());
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

QString StreamPrompter::fileName(const FileDialog &)
{
    return {};
}

bool StreamPrompter::printDialog(QPrinter &)
{
    return false;
}
