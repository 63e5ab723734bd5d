/*
 * Replaces all of the command set's bindings with those of one table. Both kinds of key are
 * cleared first and the table is then applied entry by entry, so a command absent from the table
 * ends up with no key at all.
 */
#include "PaneKeys.h"

#include <Qsci/qscicommandset.h>

namespace PaneKeys {
namespace {

using Command = QsciCommand::Command;

// Packs modifiers and key into the one int that QsciCommand takes: Ctrl+A is 0x04000000 | 0x41,
// that is 0x04000041.
constexpr int chord(QKeyCombination keys)
{
    return keys.toCombined();
}

struct KeyBinding
{
    Command command;
    int key;
    // Zero means no second key; bind passes it on as it is, and setAlternateKey takes it as
    // unbinding.
    int alternateKey = 0;
};

const KeyBinding editKeys[] = {
    {Command::CharLeft, Qt::Key_Left},
    {Command::CharLeftExtend, chord(Qt::SHIFT | Qt::Key_Left)},
    {Command::CharRight, Qt::Key_Right},
    {Command::CharRightExtend, chord(Qt::SHIFT | Qt::Key_Right)},
    {Command::LineUp, Qt::Key_Up},
    {Command::LineUpExtend, chord(Qt::SHIFT | Qt::Key_Up)},
    {Command::LineDown, Qt::Key_Down},
    {Command::LineDownExtend, chord(Qt::SHIFT | Qt::Key_Down)},
    {Command::WordLeft, chord(Qt::CTRL | Qt::Key_Left)},
    {Command::WordLeftExtend, chord(Qt::CTRL | Qt::SHIFT | Qt::Key_Left)},
    {Command::WordRight, chord(Qt::CTRL | Qt::Key_Right)},
    {Command::WordRightExtend, chord(Qt::CTRL | Qt::SHIFT | Qt::Key_Right)},
    {Command::Home, Qt::Key_Home},
    {Command::HomeExtend, chord(Qt::SHIFT | Qt::Key_Home)},
    {Command::LineEnd, Qt::Key_End},
    {Command::LineEndExtend, chord(Qt::SHIFT | Qt::Key_End)},
    {Command::DocumentStart, chord(Qt::CTRL | Qt::Key_Home)},
    {Command::DocumentStartExtend, chord(Qt::CTRL | Qt::SHIFT | Qt::Key_Home)},
    {Command::DocumentEnd, chord(Qt::CTRL | Qt::Key_End)},
    {Command::DocumentEndExtend, chord(Qt::CTRL | Qt::SHIFT | Qt::Key_End)},
    {Command::PageUp, Qt::Key_PageUp},
    {Command::PageUpExtend, chord(Qt::SHIFT | Qt::Key_PageUp)},
    {Command::PageDown, Qt::Key_PageDown},
    {Command::PageDownExtend, chord(Qt::SHIFT | Qt::Key_PageDown)},
    {Command::Delete, Qt::Key_Delete},
    {Command::DeleteBack, Qt::Key_Backspace, chord(Qt::SHIFT | Qt::Key_Backspace)},
    {Command::SelectAll, chord(Qt::CTRL | Qt::Key_A)},
};

} // namespace

void bind(QsciCommandSet &commands)
{
    // Clearing through the command set keeps its picture of the bindings true; a key it
    // believes bound but Scintilla does not would type its letter.
    commands.clearKeys();
    commands.clearAlternateKeys();
    for (const KeyBinding &binding : editKeys) {
        // The result is used without a test, so the table may list only commands that the set
        // holds; each should stand there once, since a later entry would overwrite the keys of an
        // earlier one.
        QsciCommand *command = commands.find(binding.command);
        command->setKey(binding.key);
        command->setAlternateKey(binding.alternateKey);
    }
}

} // namespace PaneKeys
