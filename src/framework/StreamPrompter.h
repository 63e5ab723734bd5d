#pragma once

#include "Prompter.h"

// For a program without a window to show: messages go to standard error, and no dialog is
// shown; a question is taken as cancelled.
class StreamPrompter : public Prompter
{
public:
    Answer message(const QString &text, Icon icon, Buttons buttons) override;
    QString fileName(const FileDialog &dialog) override;
    bool printDialog(QPrinter &printer) override;
};
