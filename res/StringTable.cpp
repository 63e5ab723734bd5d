/*
 * Holds the program's English texts in one array, keyed by number, and hands them out through Qt's
 * translation. load() finds the entry and translates it anew at each call, so a translator
 * installed later takes effect from the next call on. The other three functions cut load()'s
 * result at its line feeds. Since the cutting comes after the translating, a translation must keep
 * as many line feeds as the English text, in the same order.
 */
#include "StringTable.h"

#include "CommandIds.h"

#include <QCoreApplication>
#include <QStringList>

namespace StringTable {
namespace {

struct Entry
{
    // Either a StringTable::Id or a command number from CommandIds.h. Both kinds share this one
    // list, so a new number must be free in both: of two entries with the same number, load()
    // finds only the first.
    int id;
    // Shown when no translation is found, and also the key by which Qt looks the translation up.
    // Changing even one letter here therefore parts the text from its existing translations, and
    // English appears until they are updated too. It points to a string literal, so nothing has to
    // be freed.
    const char *text;
};

// The macro leaves each literal as it is and only marks it for Qt's lupdate tool; its context,
// "StringTable", must be the one load() passes. Callers fill in %1, %2 and %3, so a translation
// may move these but must keep them: IDS_TEXT_REFUSED already has %2 and %3 ahead of %1. One text
// may go into another: for notes.txt, IDS_RECOVER_TEXT_AND_LIST gives "notes.txt and the word
// list", which becomes the %1 of IDS_RECOVER_QUESTION. The recent files have four entries with
// consecutive numbers; a fifth would need its own entry to have a prompt.
const Entry strings[] = {
    {IDR_MAINFRAME,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Tallowmark\n\nVorbal\nText Files (*.txt)\n.txt\nVorbal.Document\nVorbal Document")},
    {AFX_IDS_APP_TITLE, QT_TRANSLATE_NOOP("StringTable", "Vorbalin")},
    {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("StringTable", "Ready")},
    {AFX_IDS_UNTITLED, QT_TRANSLATE_NOOP("StringTable", "Untitled")},
    {ID_FILE_NEW, QT_TRANSLATE_NOOP("StringTable", "Create a new document\nNew")},
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("StringTable", "Open an existing document\nOpen")},
    {ID_FILE_SAVE, QT_TRANSLATE_NOOP("StringTable", "Save the active document\nSave")},
    {ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("StringTable", "Open this document")},
    {ID_FILE_MRU_FILE1 + 1, QT_TRANSLATE_NOOP("StringTable", "Open this document")},
    {ID_FILE_MRU_FILE1 + 2, QT_TRANSLATE_NOOP("StringTable", "Open this document")},
    {ID_FILE_MRU_FILE1 + 3, QT_TRANSLATE_NOOP("StringTable", "Open this document")},
    {ID_EDIT_COPY,
     QT_TRANSLATE_NOOP("StringTable", "Copy the selection and put it on the Clipboard\nCopy")},
    {ID_EDIT_CUT,
     QT_TRANSLATE_NOOP("StringTable", "Cut the selection and put it on the Clipboard\nCut")},
    {ID_EDIT_PASTE, QT_TRANSLATE_NOOP("StringTable", "Insert Clipboard contents\nPaste")},
    {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("StringTable", "Undo the last action\nUndo")},
    {ID_APP_ABOUT,
     QT_TRANSLATE_NOOP("StringTable",
                       "Display program information, version number and copyright\nAbout")},
    {ID_APP_EXIT,
     QT_TRANSLATE_NOOP("StringTable", "Quit the application; prompts to save documents\nExit")},
    {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("StringTable", "Show or hide the toolbar\nToggle ToolBar")},
    {ID_VIEW_STATUS_BAR,
     QT_TRANSLATE_NOOP("StringTable", "Show or hide the status bar\nToggle StatusBar")},
    // The status bar's key indicators.
    {ID_INDICATOR_CAPS, QT_TRANSLATE_NOOP("StringTable", "CAP")},
    {ID_INDICATOR_NUM, QT_TRANSLATE_NOOP("StringTable", "NUM")},
    {ID_INDICATOR_SCRL, QT_TRANSLATE_NOOP("StringTable", "SCRL")},
    {IDS_WINDOW_SIZE, QT_TRANSLATE_NOOP("StringTable", "Change the window size")},
    {IDS_WINDOW_MOVE, QT_TRANSLATE_NOOP("StringTable", "Change the window position")},
    {IDS_WINDOW_MINIMIZE, QT_TRANSLATE_NOOP("StringTable", "Reduce the window to an icon")},
    {IDS_WINDOW_MAXIMIZE, QT_TRANSLATE_NOOP("StringTable", "Enlarge the window to full size")},
    {IDS_WINDOW_CLOSE,
     QT_TRANSLATE_NOOP("StringTable", "Close the active window and prompts to save the documents")},
    {IDS_WINDOW_RESTORE, QT_TRANSLATE_NOOP("StringTable", "Restore the window to normal size")},
    {IDS_LIST_ADD, QT_TRANSLATE_NOOP("StringTable", "Add")},
    {IDS_LIST_REMOVE, QT_TRANSLATE_NOOP("StringTable", "Remove")},
    {IDS_LIST_BUILD, QT_TRANSLATE_NOOP("StringTable", "Build List")},
    {IDS_LIST_MERGE, QT_TRANSLATE_NOOP("StringTable", "Merge List...")},
    {IDS_LIST_SAVE_QUESTION, QT_TRANSLATE_NOOP("StringTable", "Save changes to the word list?")},
    {IDS_LIST_WRITE_FAILED, QT_TRANSLATE_NOOP("StringTable", "Error writing list file!!!")},
    {IDS_LIST_FILTER, QT_TRANSLATE_NOOP("StringTable", "Text List File (*.TXT)")},
    {IDS_LIST_PATTERN, QT_TRANSLATE_NOOP("StringTable", "*.TXT")},
    {IDS_LIST_SUFFIX, QT_TRANSLATE_NOOP("StringTable", "TXT")},
    {IDS_LIST_MERGE_PROMPT,
     QT_TRANSLATE_NOOP("StringTable", "Add the entries of a saved list file to the list")},
    {IDS_LIST_REMOVE_PROMPT,
     QT_TRANSLATE_NOOP("StringTable", "Remove the selected entry from the list")},
    {IDS_LIST_MERGE_TITLE, QT_TRANSLATE_NOOP("StringTable", "Merge List")},
    {IDS_LIST_LINE_ZERO_BYTE,
     QT_TRANSLATE_NOOP("StringTable", "%1 was not merged: line %2 holds a zero byte, which no "
                                      "entry of the list can hold.")},
    {IDS_LIST_LINE_UNHELD,
     QT_TRANSLATE_NOOP("StringTable", "%1 was not merged: line %2 holds a character that "
                                      "Windows-1251 cannot hold.")},
    {IDS_ABOUT_CAPTION, QT_TRANSLATE_NOOP("StringTable", "About Quillhorn")},
    {IDS_ABOUT_VERSION, QT_TRANSLATE_NOOP("StringTable", "Quillhorn Version 1.0")},
    {IDS_ABOUT_CREDIT, QT_TRANSLATE_NOOP("StringTable", "Word lists from plain text")},
    {IDS_ABOUT_COPYRIGHT, QT_TRANSLATE_NOOP("StringTable", "(C) 2026")},
    {IDS_ABOUT_OK, QT_TRANSLATE_NOOP("StringTable", "OK")},
    {IDS_RECOVER_QUESTION,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Vorbalin ended before the changes to %1 were saved. Recover them?\n\nNo discards "
         "them; Cancel keeps them for the next start.")},
    {IDS_RECOVER_LIST, QT_TRANSLATE_NOOP("StringTable", "the word list")},
    {IDS_RECOVER_TEXT_AND_LIST, QT_TRANSLATE_NOOP("StringTable", "%1 and the word list")},
    {IDS_RECOVER_NOT_KEPT,
     QT_TRANSLATE_NOOP("StringTable", "Unsaved changes are not kept for recovery: %1")},
    {IDS_RECOVER_FILE_GONE,
     QT_TRANSLATE_NOOP("StringTable", "%1 is no longer in %2. The recovered text keeps its name, "
                                      "and Save offers to write the file there again.")},
    {IDS_RECOVER_MORE_WAITING,
     QT_TRANSLATE_NOOP("StringTable", "Another program that ended also left unsaved changes. "
                                      "They are offered at the next start.")},
    {IDS_RECOVER_NOT_OPENED,
     QT_TRANSLATE_NOOP("StringTable", "%1 was not opened: the recovered changes took its place. "
                                      "Open it from the File menu once they are saved.")},
    {IDS_NAME_TEXT_PANE, QT_TRANSLATE_NOOP("StringTable", "Text")},
    {IDS_NAME_WORD_FIELD, QT_TRANSLATE_NOOP("StringTable", "Word")},
    {IDS_NAME_WORD_LIST, QT_TRANSLATE_NOOP("StringTable", "Word list")},
    {IDS_NAME_WORD_PANE, QT_TRANSLATE_NOOP("StringTable", "List pane")},
    {IDS_NAME_TOOLBAR, QT_TRANSLATE_NOOP("StringTable", "Toolbar")},
    {IDS_NAME_STATUS_BAR, QT_TRANSLATE_NOOP("StringTable", "Status bar")},
    {IDS_NAME_MENU_BAR, QT_TRANSLATE_NOOP("StringTable", "Menu bar")},
    {IDS_NAME_CAPS_LOCK, QT_TRANSLATE_NOOP("StringTable", "Caps Lock")},
    {IDS_NAME_NUM_LOCK, QT_TRANSLATE_NOOP("StringTable", "Num Lock")},
    {IDS_NAME_SCROLL_LOCK, QT_TRANSLATE_NOOP("StringTable", "Scroll Lock")},
    {IDS_UTF8_SHOWN_AS_BYTES,
     QT_TRANSLATE_NOOP("StringTable", "%1 is UTF-8 text with characters that Windows-1251 "
                                      "cannot hold, so it is shown as its bytes.")},
    {IDS_UTF8_NOT_VALID,
     QT_TRANSLATE_NOOP("StringTable", "%1 begins with the mark of UTF-8 but is not valid UTF-8, "
                                      "so it is shown as its bytes.")},
    {IDS_UTF8_MIXED_QUESTION,
     QT_TRANSLATE_NOOP("StringTable",
                       "%1 was opened as its bytes. What was typed into it beyond ASCII is "
                       "written as Windows-1251 bytes, so the file will hold UTF-8 and "
                       "Windows-1251 mixed, and programs that read it as UTF-8 will show those "
                       "characters wrongly.\n\nWrite the file so? No leaves it as it is.")},
    {IDS_CHARACTER_REFUSED,
     QT_TRANSLATE_NOOP("StringTable", "\"%1\" (%2) was not typed: Windows-1251 has no "
                                      "such character.")},
    {IDS_PRINT_NO_FILE, QT_TRANSLATE_NOOP("StringTable", "No file was named to print.")},
    {IDS_TEXT_REFUSED,
     QT_TRANSLATE_NOOP("StringTable", "Not inserted: \"%2\" (%3) is not in Windows-1251 "
                                      "(characters the text holds that it lacks: %1).")},
};

} // namespace

QString load(int id)
{
    // A plain search from the top, so the entries may stand in any order as long as their numbers
    // differ.
    for (const Entry &entry : strings) {
        if (entry.id == id)
            return QCoreApplication::translate("StringTable", entry.text);
    }
    // An unknown number is not reported. The functions below turn the empty text into empty parts,
    // so a forgotten entry shows up as a blank label or prompt.
    return {};
}

// The enum's value is the position in the string, so the order of TemplateField and the order of
// the fields in IDR_MAINFRAME must change together. NewFileName is 2 and gives "Vorbal";
// FilterExtension is 4 and gives ".txt".
QString templateField(TemplateField field)
{
    // The split keeps empty parts, which the string needs: DocumentName, field 1, is empty, and
    // dropping it would move each later field up by one. value() gives an empty text for a
    // position past the end, as when a translation has lost a line feed.
    return load(IDR_MAINFRAME).split(QLatin1Char('\n')).value(int(field));
}

// For ID_FILE_NEW this is "Create a new document". A string without a line feed, such as those of
// the recent files, is a prompt as a whole.
QString prompt(int command)
{
    return load(command).section(QLatin1Char('\n'), 0, 0);
}

// For ID_FILE_NEW this is "New"; without a line feed there is no second part and the result is
// empty. Meant for commands' strings only: a message with a blank line in it, such as
// IDS_RECOVER_QUESTION, would be cut in its middle.
QString tooltip(int command)
{
    // With no end given, the section runs to the end of the string, so further line feeds would
    // stay in the tooltip.
    return load(command).section(QLatin1Char('\n'), 1);
}

} // namespace StringTable
