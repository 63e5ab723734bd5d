#pragma once

#include "Prompter.h"

// Answers through Qt's own dialogs, parented to the active window.
class WidgetPrompter : public Prompter
{
public:
    Answer message(const QString &text, Icon icon, Buttons buttons) override;
    QString fileName(const FileDialog &dialog) override;
    bool printDialog(QPrinter &printer) override;
};
