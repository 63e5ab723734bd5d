#pragma once

#include <QString>

class EditView;

// The text pane's text on paper, under its document's title; a job that cannot start is
// said so.
namespace PanePrinter {

// After the print dialog; nothing when the user cancels it.
void ask(EditView &pane);
// On the named printer, or the default one for an empty name, without asking; false when
// the job could not start.
bool direct(EditView &pane, const QString &printerName);

} // namespace PanePrinter
