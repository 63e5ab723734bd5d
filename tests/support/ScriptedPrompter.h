#pragma once

#include "Prompter.h"

#include <QList>

#include <functional>

// Answers the program's questions from a script and keeps what it was asked. Installed
// for its lifetime.
class ScriptedPrompter : public Prompter
{
public:
    struct Message
    {
        QString text;
        Icon icon;
        Buttons buttons;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;
    ScriptedPrompter(const ScriptedPrompter &) = delete;
    ScriptedPrompter &operator=(const ScriptedPrompter &) = delete;

    Answer message(const QString &text, Icon icon, Buttons buttons) override;
    QString fileName(const FileDialog &dialog) override;
    bool printDialog(QPrinter &printer) override;
    bool choosePrinter(QPrinter &printer, const QString &name) override;

    QStringList messageTexts() const;

    QList<Message> messages;
    // Called as each message is shown, to see what the window shows meanwhile.
    std::function<void()> whileShown;
    // Answers to Yes/No/Cancel questions, in turn; Cancel once they run out.
    QList<Answer> answers;
    QList<FileDialog> fileDialogs;
    // Names chosen in the file dialogs, in turn; cancelled once they run out.
    QStringList fileNames;
    // Where the printer prints, as PDF; empty: the print dialog is cancelled and no
    // printer can be chosen.
    QString pdfPath;
    // Pages chosen in the print dialog; 0 for all.
    int fromPage = 0;
    int toPage = 0;
    QStringList printersAsked;
    int printDialogs = 0;
};
