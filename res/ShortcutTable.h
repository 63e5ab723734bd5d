#pragma once

#include <QKeyCombination>

#include <array>

// The shortcut keys, matched by the main window before any pane or control sees the key.
namespace ShortcutTable {

struct Shortcut
{
    QKeyCombination keys;
    int command;
};

const std::array<Shortcut, 14> &shortcuts();

} // namespace ShortcutTable
