#pragma once

class QsciCommandSet;

// The keys of the text pane: those of a plain edit control, and no more. Scintilla's own
// (Ctrl+D duplicates a line, Ctrl+L cuts one, ...) would do what the pane never does; Enter
// and Tab are the pane's own, and the clipboard and undo keys belong to the window's
// shortcut table.
namespace PaneKeys {

void bind(QsciCommandSet &commands);

} // namespace PaneKeys
