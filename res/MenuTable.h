#pragma once

#include <vector>

// The menu bar: its drop-down menus in order, each with its items. A "&" marks the
// mnemonic; the text after a tab is the shortcut shown on the right.
namespace MenuTable {

struct Item
{
    int command; // 0 for a separator
    const char *text;
};

struct Menu
{
    const char *title;
    std::vector<Item> items;
};

const std::vector<Menu> &menuBar();

} // namespace MenuTable
