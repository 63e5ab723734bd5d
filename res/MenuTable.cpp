/*
 * Holds the menu bar as a fixed table and turns its entries into the text shown. The table keeps
 * the untranslated English; title() and itemText() look up the translation at each call, under the
 * same "MenuTable" context that marks the literals, so the two must stay alike. itemText() also
 * joins in the shortcut table, by command number.
 */
#include "MenuTable.h"

#include "CommandIds.h"
#include "FrameworkText.h"
#include "ShortcutTable.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace MenuTable {

const std::vector<Menu> &menuBar()
{
    // Built on the first call and kept until the program ends, so a reference to it may be held.
    static const std::vector<Menu> menus = {
        {QT_TRANSLATE_NOOP("MenuTable", "&File"),
         {{ID_FILE_NEW, QT_TRANSLATE_NOOP("MenuTable", "&New")},
          {ID_FILE_OPEN, QT_TRANSLATE_NOOP("MenuTable", "&Open...")},
          {ID_FILE_SAVE, QT_TRANSLATE_NOOP("MenuTable", "&Save List")},
          {0, ""},
          {ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("MenuTable", "Recent File")},
          {0, ""},
          {ID_APP_EXIT, QT_TRANSLATE_NOOP("MenuTable", "E&xit")}}},
        {QT_TRANSLATE_NOOP("MenuTable", "&Edit"),
         {{ID_EDIT_UNDO, nullptr},
          {0, ""},
          {ID_EDIT_CUT, nullptr},
          {ID_EDIT_COPY, nullptr},
          {ID_EDIT_PASTE, nullptr}}},
        {QT_TRANSLATE_NOOP("MenuTable", "&View"),
         {{ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("MenuTable", "&Toolbar")},
          {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("MenuTable", "&Status Bar")}}},
        {QT_TRANSLATE_NOOP("MenuTable", "&Help"),
         {{ID_APP_ABOUT, QT_TRANSLATE_NOOP("MenuTable", "&About Vorbalin...")}}},
    };
    return menus;
}

QString title(const Menu &menu)
{
    return QCoreApplication::translate("MenuTable", menu.title);
}

QString itemText(const Item &item)
{
    QString text = item.text != nullptr ? QCoreApplication::translate("MenuTable", item.text)
                                        : FrameworkText::editText(item.command);
    // The first match wins: ID_EDIT_UNDO has Ctrl+Z ahead of Alt+Backspace, so Undo shows Ctrl+Z.
    // A command without a key gets no tab.
    for (const Shortcut &shortcut : ShortcutTable::shortcuts) {
        if (shortcut.command == item.command)
            return text + QLatin1Char('\t') +
                   QKeySequence(shortcut.keys).toString(QKeySequence::PortableText);
    }
    return text;
}

} // namespace MenuTable
