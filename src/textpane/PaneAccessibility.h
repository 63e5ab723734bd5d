#pragma once

// The text pane's accessible, as a screen reader needs it and as cheap as none is there:
// QScintilla's own counts the characters from the start of the text to the caret after
// every change, so that each key costs more the further down it is typed, and it is made
// as soon as Qt sends the pane's first accessibility event, whether or not a screen reader
// listens. The pane has a plain one while none does.
namespace PaneAccessibility {

// Once for the program; each pane then takes the accessible that fits.
void installPlain();

} // namespace PaneAccessibility
