#pragma once

#include <QString>

// The program's string table: its texts by resource id.
//
// The program has three names on purpose: "Vorbalin" names the settings key and titles the
// message boxes, "Tallowmark" stands in the caption, "Quillhorn" in the About box. Stored
// settings and the users' habits rely on each of them; none is to be made like the others.
namespace StringTable {

enum Id : int {
    IDR_MAINFRAME = 128, // the document-template string
    AFX_IDS_APP_TITLE = 57344,
    AFX_IDS_IDLEMESSAGE = 57345,
    AFX_IDS_UNTITLED = 61443,
    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_SCRL = 59139,
    // The prompts of the window menu's entries. The desktop's window manager draws that menu
    // and its own prompts, so the program has no use for these yet.
    IDS_WINDOW_SIZE = 61184,
    IDS_WINDOW_MOVE = 61185,
    IDS_WINDOW_MINIMIZE = 61186,
    IDS_WINDOW_MAXIMIZE = 61187,
    IDS_WINDOW_CLOSE = 61190,
    IDS_WINDOW_RESTORE = 61202,
    // The word-list pane's texts.
    IDS_LIST_ADD = 200,
    IDS_LIST_REMOVE,
    IDS_LIST_BUILD,
    IDS_LIST_MERGE,
    IDS_LIST_SAVE_QUESTION,
    IDS_LIST_WRITE_FAILED,
    IDS_LIST_FILTER,
    IDS_LIST_PATTERN,
    IDS_LIST_SUFFIX,
    IDS_LIST_MERGE_PROMPT,
    IDS_LIST_REMOVE_PROMPT,
    IDS_LIST_MERGE_TITLE,
    IDS_LIST_LINE_ZERO_BYTE,
    IDS_LIST_LINE_UNHELD,
    // The About box's texts.
    IDS_ABOUT_CAPTION = 220,
    IDS_ABOUT_VERSION,
    IDS_ABOUT_CREDIT,
    IDS_ABOUT_COPYRIGHT,
    IDS_ABOUT_OK,
    // The question about work that a program which ended abruptly left unsaved.
    IDS_RECOVER_QUESTION = 230,
    IDS_RECOVER_LIST,
    IDS_RECOVER_TEXT_AND_LIST,
    IDS_RECOVER_NOT_KEPT,
    IDS_RECOVER_FILE_GONE,
    IDS_RECOVER_MORE_WAITING,
    IDS_RECOVER_NOT_OPENED,
    // A file that says it is UTF-8 and opens as its bytes: the code page cannot hold its
    // characters, or it is not UTF-8 after its mark.
    IDS_UTF8_SHOWN_AS_BYTES = 240,
    IDS_UTF8_NOT_VALID,
    IDS_UTF8_MIXED_QUESTION,
    // What a screen reader calls the controls that show no text of their own.
    IDS_NAME_TEXT_PANE = 250,
    IDS_NAME_WORD_FIELD,
    IDS_NAME_WORD_LIST,
    IDS_NAME_WORD_PANE,
    IDS_NAME_TOOLBAR,
    IDS_NAME_STATUS_BAR,
    IDS_NAME_MENU_BAR,
    IDS_NAME_CAPS_LOCK,
    IDS_NAME_NUM_LOCK,
    IDS_NAME_SCROLL_LOCK,
    // Input that the code page cannot hold, which is not taken: one character typed, or a
    // text pasted, dropped or put in by an input method.
    IDS_CHARACTER_REFUSED = 270,
    IDS_TEXT_REFUSED,
    // The command line asks to print and names no file.
    IDS_PRINT_NO_FILE = 280,
    // A command's string has the command's number: its prompt, a line feed, its tooltip.
};

// The fields of the document-template string, by position.
enum class TemplateField {
    WindowTitle,
    DocumentName,
    NewFileName,
    FilterName,
    FilterExtension,
    FileTypeId,
    FileTypeName,
};

// The text of a string; empty for an id the table lacks.
QString load(int id);
QString templateField(TemplateField field);
// The parts of a command's string; empty when it has none.
QString prompt(int command);
QString tooltip(int command);

} // namespace StringTable
