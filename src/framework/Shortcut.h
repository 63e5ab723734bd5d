#pragma once

#include <QKeyCombination>

// A key that sends a command, whichever control has the focus.
struct Shortcut
{
    QKeyCombination keys;
    int command;
};
