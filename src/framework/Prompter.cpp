/*
 * Hands questions to the installed prompter or, without one, to the Qt dialogs, and turns the
 * answer about saving into whether the caller may go on.
 */
#include "Prompter.h"

#include "WidgetPrompter.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

Prompter *installed = nullptr;

} // namespace

Prompter &Prompter::current()
{
    static WidgetPrompter dialogs;
    return installed != nullptr ? *installed : dialogs;
}

void Prompter::install(Prompter *prompter)
{
    // Not owned: the prompter must stay alive until another one, or nullptr, replaces it.
    installed = prompter;
}

bool Prompter::choosePrinter(QPrinter &printer, const QString &name)
{
    // QPrinter falls back to PDF output on its own, and ignores a name it does not know.
    const QPrinterInfo info =
        name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return true;
}

bool Prompter::saveFirst(const QString &question, const std::function<bool()> &save)
{
    switch (current().message(question, Icon::Exclamation, Buttons::YesNoCancel)) {
    case Answer::Yes:
        // When save returns false the caller must stop, just as after Cancel.
        return save();
    case Answer::No:
        return true;
    default:
        return false;
    }
}
