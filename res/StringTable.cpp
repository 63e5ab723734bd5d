#include "StringTable.h"

#include "CommandIds.h"

#include <QStringList>

namespace StringTable {
namespace {

struct Entry
{
    int id;
    const char *text;
};

const Entry strings[] = {
    {IDR_MAINFRAME,
     "Tallowmark\n\nVorbal\nText Files (*.txt)\n.txt\nVorbal.Document\nVorbal Document"},
    {AFX_IDS_APP_TITLE, "Vorbalin"},
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {AFX_IDS_UNTITLED, "Untitled"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE1 + 3, "Open this document"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    // The status bar's key indicators.
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {IDS_WINDOW_SIZE, "Change the window size"},
    {IDS_WINDOW_MOVE, "Change the window position"},
    {IDS_WINDOW_MINIMIZE, "Reduce the window to an icon"},
    {IDS_WINDOW_MAXIMIZE, "Enlarge the window to full size"},
    {IDS_WINDOW_CLOSE, "Close the active window and prompts to save the documents"},
    {IDS_WINDOW_RESTORE, "Restore the window to normal size"},
    {IDS_LIST_ADD, "Add"},
    {IDS_LIST_REMOVE, "Remove"},
    {IDS_LIST_BUILD, "Build List"},
    {IDS_LIST_MERGE, "Merge List..."},
    {IDS_LIST_SAVE_QUESTION, "Save changes to the word list?"},
    {IDS_LIST_WRITE_FAILED, "Error writing list file!!!"},
    {IDS_LIST_FILTER, "Text List File (*.TXT)"},
    {IDS_LIST_PATTERN, "*.TXT"},
    {IDS_LIST_SUFFIX, "TXT"},
    {IDS_LIST_MERGE_PROMPT, "Add the entries of a saved list file to the list"},
    {IDS_LIST_REMOVE_PROMPT, "Remove the selected entry from the list"},
    {IDS_ABOUT_CAPTION, "About Quillhorn"},
    {IDS_ABOUT_VERSION, "Quillhorn Version 1.0"},
    {IDS_ABOUT_CREDIT, "Word lists from plain text"},
    {IDS_ABOUT_COPYRIGHT, "(C) 2026"},
    {IDS_ABOUT_OK, "OK"},
    {IDS_RECOVER_QUESTION,
     "Vorbalin ended before the changes to %1 were saved. Recover them?\n\nNo discards them."},
    {IDS_RECOVER_LIST, "the word list"},
    {IDS_RECOVER_TEXT_AND_LIST, "%1 and the word list"},
    {IDS_NAME_TEXT_PANE, "Text"},
    {IDS_NAME_WORD_FIELD, "Word"},
    {IDS_NAME_WORD_LIST, "Word list"},
    {IDS_UTF8_SHOWN_AS_BYTES, "%1 is UTF-8 text with characters that Windows-1251 cannot hold, so "
                              "it is shown as its bytes."},
};

} // namespace

QString load(int id)
{
    for (const Entry &entry : strings) {
        if (entry.id == id)
            return QString::fromUtf8(entry.text);
    }
    return {};
}

QString templateField(TemplateField field)
{
    return load(IDR_MAINFRAME).split(QLatin1Char('\n')).value(int(field));
}

QString prompt(int command)
{
    return load(command).section(QLatin1Char('\n'), 0, 0);
}

QString tooltip(int command)
{
    return load(command).section(QLatin1Char('\n'), 1);
}

} // namespace StringTable
