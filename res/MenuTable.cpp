#include "MenuTable.h"

#include "CommandIds.h"
#include "ShortcutTable.h"

#include <QKeySequence>

namespace MenuTable {

const std::vector<Menu> &menuBar()
{
    static const std::vector<Menu> menus = {
        {"&File",
         {{ID_FILE_NEW, "&New"},
          {ID_FILE_OPEN, "&Open..."},
          {ID_FILE_SAVE, "&Save List"},
          {0, ""},
          {ID_FILE_MRU_FILE1, "Recent File"},
          {0, ""},
          {ID_APP_EXIT, "E&xit"}}},
        {"&Edit",
         {{ID_EDIT_UNDO, "&Undo"},
          {0, ""},
          {ID_EDIT_CUT, "Cu&t"},
          {ID_EDIT_COPY, "&Copy"},
          {ID_EDIT_PASTE, "&Paste"}}},
        {"&View", {{ID_VIEW_TOOLBAR, "&Toolbar"}, {ID_VIEW_STATUS_BAR, "&Status Bar"}}},
        {"&Help", {{ID_APP_ABOUT, "&About Vorbalin..."}}},
    };
    return menus;
}

QString itemText(const Item &item)
{
    const QString text = QString::fromUtf8(item.text);
    for (const Shortcut &shortcut : ShortcutTable::shortcuts) {
        if (shortcut.command == item.command)
            return text + QLatin1Char('\t') +
                   QKeySequence(shortcut.keys).toString(QKeySequence::PortableText);
    }
    return text;
}

} // namespace MenuTable
