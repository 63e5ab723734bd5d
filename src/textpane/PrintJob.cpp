#include "PrintJob.h"

#include "FileName.h"
#include "FrameworkText.h"
#include "TextPrinter.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

PrintJob::PrintJob(QPrinter &printer, QString title) : m_printer(printer), m_title(std::move(title))
{
}

QString PrintJob::printerLabel() const
{
    // Printing to a file names the file, as a printer is named: by its name alone.
    return m_printer.outputFileName().isEmpty() ? m_printer.printerName()
                                                : FileName::fileName(m_printer.outputFileName());
}

bool PrintJob::run(const QString &text)
{
    m_printer.setDocName(m_title); // the title of the print job, or of the PDF file
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    // The printer's default font: the application's, at the printer's resolution.
    const QFont font(QApplication::font(), &m_printer);
    const QRectF area = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
    const TextPrinter pages(text, font, area.size());
    int first = 1;
    int last = pages.pageCount();
    if (m_printer.printRange() == QPrinter::PageRange) {
        first = qMax(first, m_printer.fromPage());
        last = qMin(last, m_printer.toPage());
    }

    QProgressDialog progress(QApplication::activeWindow());
    progress.setWindowTitle(FrameworkText::text(FrameworkText::Id::PrintingTitle));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setRange(first - 1, last);
    progress.show();
    for (int page = first; page <= last; ++page) {
        progress.setLabelText(FrameworkText::text(FrameworkText::Id::PrintingProgress)
                                  .arg(m_title, printerLabel(), QString::number(page)));
        progress.setValue(page - 1);
        QCoreApplication::processEvents(); // so that Cancel can be pressed
        if (progress.wasCanceled()) {
            m_printer.abort();
            return true;
        }
        if (page != first)
            m_printer.newPage();
        pages.paintPage(painter, page);
    }
    progress.setValue(last);
    painter.end();
    return true;
}
