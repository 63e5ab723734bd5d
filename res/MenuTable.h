#pragma once

#include <QString>

#include <vector>

// The menu bar: its drop-down menus in order, each with its items. A "&" marks the
// mnemonic.
namespace MenuTable {

struct Item
{
    int command;      // 0 for a separator
    const char *text; // nullptr: an edit command, whose text the framework has
};

struct Menu
{
    const char *title;
    std::vector<Item> items;
};

const std::vector<Menu> &menuBar();
// The menu's title in the user's language.
QString title(const Menu &menu);
// The item's text with, after a tab, the first of its command's shortcut keys.
QString itemText(const Item &item);

} // namespace MenuTable
