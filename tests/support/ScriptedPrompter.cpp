/*
 * Plays the user for the program's dialogs: installed on construction, it records each call before
 * answering it. Questions and file dialogs use up their lists from the front, while the two
 * printer calls succeed only when a PDF path is set.
 */
#include "ScriptedPrompter.h"

#include <QPrinter>

ScriptedPrompter::ScriptedPrompter()
{
    Prompter::install(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    Prompter::install(nullptr);
}

Prompter::Answer ScriptedPrompter::message(const QString &text, Icon icon, Buttons buttons)
{
    // Recorded before the callback runs, so whileShown already finds this message at the end of
    // the list.
    messages.append({text, icon, buttons});
    if (whileShown)
        whileShown();
    // A plain OK message takes no answer from the script.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
}

QString ScriptedPrompter::fileName(const FileDialog &dialog)
{
    fileDialogs.append(dialog);
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

bool ScriptedPrompter::printDialog(QPrinter &printer)
{
    ++printDialogs;
    if (pdfPath.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    if (fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(fromPage, toPage);
    }
    return true;
}

bool ScriptedPrompter::choosePrinter(QPrinter &printer, const QString &name)
{
    printersAsked.append(name);
    if (pdfPath.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return true;
}

QStringList ScriptedPrompter::messageTexts() const
{
    QStringList texts;
    for (const Message &m : messages)
        texts.append(m.text);
    return texts;
}
