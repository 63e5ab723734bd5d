#include "Prompter.h"

#include "WidgetPrompter.h"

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
    installed = prompter;
}

bool Prompter::saveFirst(const QString &question, const std::function<bool()> &save)
{
    switch (current().message(question, Icon::Exclamation, Buttons::YesNoCancel)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
    default:
        return false;
    }
}
