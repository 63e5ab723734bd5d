#pragma once

#include <QString>

class QPrinter;

// Prints a text on a printer that has been chosen, page by page, while a progress dialog
// names the document, the printer and the page and offers Cancel.
class PrintJob
{
public:
    PrintJob(QPrinter &printer, QString title);

    // False when the job could not start; a cancelled job counts as started.
    bool run(const QString &text);

private:
    QString printerLabel() const;

    QPrinter &m_printer;
    QString m_title;
};
