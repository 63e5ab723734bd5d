/*
 * Hands out one shared prompter, replaceable at run time.
 */
#include "Prompter.h"

#include "WidgetPrompter.h"

namespace {

Prompter *installed = nullptr;

} // namespace

Prompter &Prompter::current()
{
    // Built at the first call, even if unused.
    static WidgetPrompter dialogs;
    return installed != nullptr ? *installed : dialogs;
}

void Prompter::install(Prompter *prompter)
{
    installed = prompter;
}
