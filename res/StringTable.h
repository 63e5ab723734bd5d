#pragma once

#include <QString>

// The program's string table: its texts by resource id.
namespace StringTable {

enum Id : int {
    IDR_MAINFRAME = 128, // the document-template string
    AFX_IDS_APP_TITLE = 57344,
    AFX_IDS_IDLEMESSAGE = 57345,
    AFX_IDS_UNTITLED = 61443,
    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_SCRL = 59139,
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
