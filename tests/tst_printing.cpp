/*
 * Checks text printing at two levels. The layoutLine and pageCount tests call TextPrinter directly
 * with a fixed font and a small area, so they need no printer. Most of the others load bytes into
 * a document, call the view's print command and read the resulting PDF back as text through
 * pdftotext, or pdfinfo for its title. The fixture's m_prompter stands in for the dialogs: its
 * pdfPath decides where a job goes, and it records the messages shown, so it must be set before
 * the print command runs.
 */
#include "CodePage.h"
#include "TextFixture.h"
#include "TextPrinter.h"
#include "WidgetPrompter.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QSizeF area(300, 200);

// The size is in pixels, not points, so the metrics do not change with the screen's resolution.
QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// Where each word of the PDF's first page begins, in points from the left edge.
QMap<QString, qreal> wordPositions(const QString &pdf)
{
    QProcess process;
    process.start("pdftotext", {"-bbox", "-l", "1", pdf, "-"});
    // The output is read only after the program has ended. If it cannot start, there is no output,
    // the map stays empty and the callers' comparisons fail.
    process.waitForFinished();
    QMap<QString, qreal> positions;
    static const QRegularExpression word(R"re(<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    auto matches = word.globalMatch(QString::fromUtf8(process.readAllStandardOutput()));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // A word met again replaces the earlier position. "line" opens every line at the same left
        // edge, so it does not matter which one is kept.
        positions.insert(match.captured(2), match.captured(1).toDouble());
    }
    return positions;
}

// The PDF's text, page by page, line by line.
QList<QStringList> pdfPages(const QString &pdf)
{
    QProcess process;
    // With -layout a printed line stays one line of text, and the gap a tab leaves comes out as
    // spaces.
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished();
    QList<QStringList> pages;
    // pdftotext ends each page with a form feed, so two pages "a\fb\f" split into "a", "b" and an
    // empty piece.
    QStringList texts = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
    // Only that one piece is dropped, so a page that is really blank still counts. Without any
    // output the split gives a single empty string, and the result is an empty list.
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast();
    for (const QString &page : texts) {
        QStringList lines;
        for (const QString &line : page.split('\n'))
            lines.append(line.trimmed());
        // Blank lines at the foot of a page are lost here, while those between printed lines stay
        // and keep the line numbers right.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        pages.append(lines);
    }
    return pages;
}

} // namespace

class TestPrinting : public TextFixture
{
    Q_OBJECT

private slots:
    void layoutLine_data();
    void layoutLine();
    void pageCount_data();
    void pageCount();
    void printsEveryLineOnItsPage();
    void printsTheChosenPages();
    void progressNamesDocumentPrinterAndPage();
    void cancelStopsThePrint();
    void cancelledPrintDialogPrintsNothing();
    void printJobThatCannotStart();
    void directPrint();
    void noSuchPrinter();

private:
    // Each print in a test goes to this one name, so a test that prints twice must read the first
    // PDF before it prints again.
    QString pdf() const { return path("out.pdf"); }
};

void TestPrinting::layoutLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QList<int>>("tabStops"); // where each run starts, in tab stops
    // clang-format off
    QTest::newRow("plain line") << "abc" << QStringList{"abc"} << QList<int>{0};
    QTest::newRow("tab to the first stop") << "a\tb" << QStringList{"a", "b"} << QList<int>{0, 1};
    // A tab makes no run of its own; it only moves the start of the next one, here to 2 * tab.
    QTest::newRow("two tabs") << "\t\tb" << QStringList{"b"} << QList<int>{2};
    QTest::newRow("empty line") << "" << QStringList{} << QList<int>{};
    // The row holds the uncut text, as the test accepts a shorter beginning of it.
    QTest::newRow("long line cut at the right edge") << QString(500, 'x') << QStringList{QString(500, 'x')} << QList<int>{0};
    // Ten stops are 80 average characters, which passes the width of 300 as soon as such a
    // character is wider than 3.75.
    QTest::newRow("tabs past the right edge end the line") << "a\t\t\t\t\t\t\t\t\t\tb" << QStringList{"a"} << QList<int>{0};
    // clang-format on
}

void TestPrinting::layoutLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, runs);
    QFETCH(QList<int>, tabStops);
    const TextPrinter printer(line, testFont(), area);
    const QFontMetricsF metrics(testFont());
    const qreal tab = 8 * metrics.averageCharWidth();
    const std::vector<TextPrinter::Run> laid = printer.layoutLine(line);

    // QCOMPARE leaves the function when it fails, so the loop below never indexes past the
    // expected runs.
    QCOMPARE(int(laid.size()), runs.size());
    for (size_t i = 0; i < laid.size(); ++i) {
        const TextPrinter::Run &run = laid[i];
        // This alone would also accept a run cut too early. The two width checks below pin the cut
        // to one character: what is there fits, and the next character would not.
        QVERIFY(runs[int(i)].startsWith(run.text));
        QCOMPARE(run.x, tabStops[int(i)] * tab);
        const qreal right = run.x + metrics.horizontalAdvance(run.text.toString());
        QVERIFY(right <= area.width() + 0.5);
        if (run.text.size() < runs[int(i)].size()) // cut: one more would not have fitted
            QVERIFY(right + metrics.horizontalAdvance(runs[int(i)][run.text.size()]) >
                    area.width());
    }
}

void TestPrinting::pageCount_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    // The printer itself says how many lines fit, so the rows hold whatever the height of the
    // font.
    const int perPage = TextPrinter(QString(), testFont(), area).linesPerPage();
    // clang-format off
    QTest::newRow("empty text") << 1 << 1;
    QTest::newRow("a full page") << perPage << 1;
    // With 14 lines to a page, 15 lines need 2 pages, and the next row's 42 need exactly 3, not 4.
    QTest::newRow("one line more") << perPage + 1 << 2;
    QTest::newRow("three pages") << 3 * perPage << 3;
    // clang-format on
}

void TestPrinting::pageCount()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QString();
    // Joining n empty strings puts in n - 1 line ends, which makes n lines: one string gives the
    // empty text, three give "\r\n\r\n".
    const TextPrinter printer(text.join("\r\n"), testFont(), area);
    QCOMPARE(printer.pageCount(), pages);
}

void TestPrinting::printsEveryLineOnItsPage()
{
    QByteArray text;
    QStringList expected;
    // The ends follow each other as "\n", "\r", "\r\n". Each is followed by the word "line" or the
    // end of the text, so a lone "\r" never meets a "\n" and merges with it.
    for (int i = 1; i <= 150; ++i) {
        // Every kind of line end, and lines too long for the page.
        const char *end = i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
        QByteArray line = "line " + QByteArray::number(i);
        if (i == 7)
            line += "\tafter a tab";
        if (i == 40)
            line += " " + QByteArray(2000, 'w');
        text += line + end;
        expected << QString::fromLatin1(line);
    }
    load(text);
    m_prompter->pdfPath = pdf();
    m_text->view.OnFilePrint();
    QVERIFY(m_prompter->messages.isEmpty());

    // "line 7" is shorter than a tab stop: "after" starts on the first stop.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A font made for the printer is measured in the printer's dots. Multiplying by 72 and
    // dividing by the resolution gives points, the unit pdftotext reports: 800 dots at 1200 per
    // inch are 48 points.
    const QFontMetricsF metrics(QFont(QApplication::font(), &printer));
    const qreal tabStop = 8 * metrics.averageCharWidth() * 72 / printer.resolution();
    const QMap<QString, qreal> words = wordPositions(pdf());
    // Subtracting the position of "line" takes the left margin out of the comparison.
    QVERIFY(qAbs(words.value("after") - words.value("line") - tabStop) < 1);

    const QList<QStringList> pages = pdfPages(pdf());
    // With a second page there, the first one must be full, and its line count can serve as the
    // page length.
    QVERIFY(pages.size() >= 2);
    const int perPage = pages.first().size();
    // This division rounds up. With 50 lines to a page, (151 + 49) / 50 = 4: the empty line after
    // the last line end gets a page of its own.
    QCOMPARE(pages.size(), (151 + perPage - 1) / perPage); // the last, empty line counts
    QStringList printed;
    for (const QStringList &page : pages)
        printed += page;
    for (int i = 0; i < expected.size(); ++i) {
        // The number of spaces pdftotext puts in place of the tab is not fixed, so only both ends
        // of the line are compared.
        if (i + 1 == 7) {
            QVERIFY(printed[i].startsWith("line 7"));
            QVERIFY(printed[i].endsWith("after a tab"));
        } else if (i + 1 == 40) {
            QVERIFY(printed[i].startsWith("line 40 www"));
            QVERIFY(printed[i].size() < expected[i].size() / 4); // cut at the right edge
        } else {
            QCOMPARE(printed[i], expected[i]);
        }
    }
}

void TestPrinting::printsTheChosenPages()
{
    QByteArray text;
    for (int i = 1; i <= 200; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    load(text);
    m_prompter->pdfPath = pdf();
    m_text->view.OnFilePrint();
    const QList<QStringList> all = pdfPages(pdf());
    // Three pages make page 2 neither the first nor the last, so a range that is off by one shows.
    QVERIFY(all.size() >= 3);

    m_prompter->fromPage = 2;
    m_prompter->toPage = 2;
    m_text->view.OnFilePrint();
    const QList<QStringList> chosen = pdfPages(pdf());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first(), all[1]);
}

void TestPrinting::progressNamesDocumentPrinterAndPage()
{
    load("one page");
    m_prompter->pdfPath = pdf();
    QString label;
    // The print command returns only when the job is over, so the label has to be read from inside
    // it: the timer fires once events are processed there. If the active modal widget is not a
    // progress dialog, the label stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget()))
            label = progress->labelText();
    });
    m_text->view.OnFilePrint();
    QCOMPARE(label, QString("Printing\ntext.txt\non the\nout.pdf\nPage 1"));
    // The job, and so the PDF, carries the document's title.
    QProcess info;
    info.start("pdfinfo", {pdf()});
    info.waitForFinished();
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression("Title: +text.txt\n")));
}

void TestPrinting::cancelStopsThePrint()
{
    QByteArray text;
    for (int i = 1; i <= 300; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    load(text);
    m_prompter->pdfPath = pdf();
    QTimer::singleShot(0, [] {
        if (auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget()))
            progress->cancel();
    });
    m_text->view.OnFilePrint();
    QVERIFY(m_prompter->messages.isEmpty());
    // One page may already be out when the cancel arrives. A PDF that was never written reads as
    // no pages and passes too.
    QVERIFY(pdfPages(pdf()).size() <= 1);
}

void TestPrinting::cancelledPrintDialogPrintsNothing()
{
    load("text");
    m_text->view.OnFilePrint(); // no PDF path: the dialog is cancelled
    QVERIFY(m_prompter->messages.isEmpty());
    QVERIFY(!QFile::exists(pdf()));
}

void TestPrinting::printJobThatCannotStart()
{
    load("text");
    m_prompter->pdfPath = path("no/such/folder/out.pdf");
    m_text->view.OnFilePrint();
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Could not start print job."});
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Exclamation);
}

void TestPrinting::directPrint()
{
    load("direct\r\nprint");
    m_prompter->pdfPath = pdf();
    // The given name must reach the prompter unchanged.
    m_text->view.OnFilePrintDirect("office");
    QCOMPARE(m_prompter->printersAsked, QStringList{"office"});
    QCOMPARE(pdfPages(pdf()), QList<QStringList>{QStringList({"direct", "print"})});

    m_prompter->pdfPath.clear(); // now there is no such printer
    m_text->view.OnFilePrintDirect();
    // The list holds this one message, which also shows that the first print reported nothing.
    QCOMPARE(m_prompter->messageTexts(), QStringList{"Could not start print job."});
}

void TestPrinting::noSuchPrinter()
{
    QPrinter printer;
    // This asks the real prompter, not the fixture's, and an unknown name must come back as false.
    QVERIFY(!WidgetPrompter().choosePrinter(printer, "no printer has this name"));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
