/*
 * Both entry points obtain a printer through the Prompter and hand it to one shared routine, which
 * decodes the pane's bytes to Unicode and runs a PrintJob. A failure is shown to the user where it
 * occurs.
 */
#include "PanePrinter.h"

#include "CodePageText.h"
#include "Document.h"
#include "EditView.h"
#include "FrameworkText.h"
#include "PrintJob.h"
#include "Prompter.h"

#include <QPrinter>

namespace PanePrinter {
namespace {

// Its result is constant, so a caller can report and return in one statement.
bool failed()
{
    Prompter::current().message(FrameworkText::text(FrameworkText::Id::FailedToStartPrint),
                                Prompter::Icon::Exclamation);
    return false;
}

bool print(EditView &pane, QPrinter &printer)
{
    const Document *document = pane.attachedDocument();
    const QByteArray bytes = pane.textBytes();
    const QString text =
        CodePage::toUnicode(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (PrintJob(printer, document != nullptr ? document->title() : QString()).run(text))
        return true;
    return failed();
}

} // namespace

void ask(EditView &pane)
{
    QPrinter printer;
    // The result can be dropped, as print has already shown any failure.
    if (Prompter::current().printDialog(printer))
        print(pane, printer);
}

bool direct(EditView &pane, const QString &printerName)
{
    QPrinter printer;
    if (Prompter::current().choosePrinter(printer, printerName))
        return print(pane, printer);
    return failed();
}

} // namespace PanePrinter
