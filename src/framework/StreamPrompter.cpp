/*
 * Prints each message as one line, the lower-cased program name, a colon and the text, and answers
 * from the buttons alone; asking for a file name gives an empty one and printing is declined.
 */
#include "StreamPrompter.h"

#include "LocaleCharset.h"

#include <QCoreApplication>

#include <cstdio>

Prompter::Answer StreamPrompter::message(const QString &text, Icon, Buttons buttons)
{
    const QString line = QCoreApplication::applicationName().toLower() + QStringLiteral(": ") +
                         text + QLatin1Char('\n');
    std::fputs(LocaleCharset::fromUtf8(line.toStdString()).c_str(), stderr);
    // YesNo gets Cancel as well, an answer that is not among its buttons.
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
