/*
 * Turns message identifiers and edit commands into text in the user's language. Both tables hold
 * the English sources, marked for the translation tools, and translation happens at each call, so
 * a translator installed later still takes effect. Identifiers index their table directly, while
 * commands are searched for.
 */
#include "FrameworkText.h"

#include "CommandIds.h"

#include <QCoreApplication>

#include <array>

namespace FrameworkText {
namespace {

// In the order of Id.
constexpr std::array texts = {
    QT_TRANSLATE_NOOP("FrameworkText", "The file is too large to open."),
    QT_TRANSLATE_NOOP("FrameworkText", "Failed to open document."),
    QT_TRANSLATE_NOOP("FrameworkText", "Failed to save document."),
    QT_TRANSLATE_NOOP("FrameworkText", "Could not start print job."),
    QT_TRANSLATE_NOOP("FrameworkText", "Failed to create empty document."),
    QT_TRANSLATE_NOOP("FrameworkText", "Open"),
    QT_TRANSLATE_NOOP("FrameworkText", "Save changes to %1?"),
    QT_TRANSLATE_NOOP("FrameworkText", "Save As"),
    QT_TRANSLATE_NOOP("FrameworkText", "All Files (*.*)"),
    QT_TRANSLATE_NOOP("FrameworkText", "Printing"),
    QT_TRANSLATE_NOOP("FrameworkText", "Printing\n%1\non the\n%2\nPage %3"),
    QT_TRANSLATE_NOOP("FrameworkText", "Out of memory."),
    QT_TRANSLATE_NOOP("FrameworkText",
                      "A save that wrote over %1 was interrupted. Its old content is kept in %2."),
};
// BackupLeftOver is 12, so 13 texts are required. An identifier added after it must be named here
// instead. Only the count is checked: two swapped texts still compile.
static_assert(texts.size() == size_t(Id::BackupLeftOver) + 1);

struct EditText
{
    int command;
    // The English source, where & marks the mnemonic letter; it is translated only on lookup.
    const char *text;
};

// The edit commands' items, for the menu bar and the text pane's own menu alike.
constexpr EditText editTexts[] = {
    {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("FrameworkText", "&Undo")},
    {ID_EDIT_CUT, QT_TRANSLATE_NOOP("FrameworkText", "Cu&t")},
    {ID_EDIT_COPY, QT_TRANSLATE_NOOP("FrameworkText", "&Copy")},
    {ID_EDIT_PASTE, QT_TRANSLATE_NOOP("FrameworkText", "&Paste")},
    {ID_EDIT_CLEAR, QT_TRANSLATE_NOOP("FrameworkText", "&Delete")},
    {ID_EDIT_SELECT_ALL, QT_TRANSLATE_NOOP("FrameworkText", "Select &All")},
};

} // namespace

QString text(Id id)
{
    // Placeholders such as %1 come back unfilled, for the caller to replace.
    return QCoreApplication::translate("FrameworkText", texts[size_t(id)]);
}

QString editText(int command)
{
    for (const EditText &edit : editTexts) {
        if (edit.command == command)
            return QCoreApplication::translate("FrameworkText", edit.text);
    }
    return {};
}

} // namespace FrameworkText
