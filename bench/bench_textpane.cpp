// The text pane with a mebibyte of text: opening, a keystroke with the refresh of the text
// copy, saving and the memory it takes, each beside the bare library doing the same work.

#include "CodePageText.h"
#include "EditView.h"
#include "RealText.h"
#include "TextDocument.h"
#include "TextGenerator.h"

#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

const QString peakSwitch = QStringLiteral("--peak-rss");

// As much running text as the pane holds.
const QByteArray &text()
{
    static const QByteArray bytes =
        QByteArray::fromStdString(TextGenerator::text(EditView::capacity));
    return bytes;
}

// Debian's Russian fortune cookies, as much as the pane holds.
const QByteArray &russianText()
{
    static const QByteArray bytes =
        QByteArray::fromStdString(RealText::russian(size_t(EditView::capacity)));
    return bytes;
}

// A single line of a million bytes: the running text with its line breaks made spaces.
const QByteArray &longLine()
{
    static const QByteArray bytes = QByteArray(text().left(1000000)).replace("\r\n", "  ");
    return bytes;
}

QString textFile()
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("text.txt");
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text());
    }
    return path;
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject
{
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
    qint64 count = 0;
};

void typeKey(QWidget *widget, Qt::Key key, const QString &keyText)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
    QApplication::sendEvent(widget, &press);
}

// A letter, or Backspace to take the last one back, by turns: the text stays as it was.
void typeOrErase(QWidget *widget, bool &typing)
{
    if (typing)
        typeKey(widget, Qt::Key_X, QStringLiteral("x"));
    else
        typeKey(widget, Qt::Key_Backspace, QString());
    typing = !typing;
}

// Puts the caret at the end of the line that stands so many per cent into the text: a
// place a user can type at, never inside a character or between CR and LF.
void putCaret(EditView &view, long percent)
{
    const long lines = view.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long end = view.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                        static_cast<unsigned long>((lines - 1) * percent / 100));
    view.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(end));
}

void OpenDocument(benchmark::State &state)
{
    TextDocument pane;
    const QString path = textFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(pane.doc.openDocument(path));
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond);

// Debian's Russian fortune cookies, as many characters as the pane holds, in a file of
// Windows-1251 (0) or of UTF-8 (1, some 2 MiB), opened and painted.
void OpenRussianFilePainted(benchmark::State &state)
{
    if (russianText().isEmpty()) {
        state.SkipWithError(RealText::missing(RealText::russianPackage).c_str());
        return;
    }
    const bool utf8 = state.range(0) == 1;
    static QTemporaryDir dir;
    const QString path = dir.filePath(utf8 ? "utf8.txt" : "cp1251.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QByteArray bytes = utf8 ? QByteArray::fromStdString(CodePage::toUtf8(std::string_view(
                                        russianText().constData(), size_t(russianText().size()))))
                                  : russianText();
    file.write(bytes);
    file.close();
    TextDocument pane;
    pane.view.resize(800, 600);
    pane.view.show();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pane.doc.openDocument(path));
        pane.view.viewport()->repaint();
    }
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(OpenRussianFilePainted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BareSetText(benchmark::State &state)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    const QString unicode =
        CodePage::toUnicode(std::string_view(text().constData(), text().size()));
    for (auto _ : state)
        editor.setText(unicode);
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BareSetText)->Unit(benchmark::kMillisecond);

// Typing a letter, then Backspace, in the middle of the text: each one keystroke. The
// text leaves room for the one letter.
void Keystroke(benchmark::State &state)
{
    TextDocument pane;
    pane.doc.openDocument(textFile());
    pane.view.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    typeKey(&pane.view, Qt::Key_Backspace, QString());
    putCaret(pane.view, 50);
    bool typing = true;
    for (auto _ : state)
        typeOrErase(&pane.view, typing);
    if (pane.doc.text().size() + 1 < text().size())
        state.SkipWithError("the keystrokes changed nothing");
}
BENCHMARK(Keystroke)->Iterations(1)->Repetitions(400)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMicrosecond);

// A keystroke as a user sees it: the key into the shown pane, then the paint of what it
// changed, as the event loop would run it. First argument: where the caret stands, in per
// cent of a 1 MiB text; -1 is the middle of a text of 2,000 bytes. Second: generated text
// (0) or real Russian text (1). Third: keys typed there before the one measured; the first
// key at a new place moves the editor's gap, a copy of the text behind the caret once.
void KeystrokePainted(benchmark::State &state)
{
    const QByteArray &full = state.range(1) == 0 ? text() : russianText();
    if (full.isEmpty()) {
        state.SkipWithError(RealText::missing(RealText::russianPackage).c_str());
        return;
    }
    TextDocument pane;
    pane.view.resize(800, 600);
    pane.view.show();
    const bool small = state.range(0) < 0;
    const QByteArray bytes = small ? full.left(2000) : full.left(full.size() - 1);
    pane.view.setTextBytes(bytes);
    putCaret(pane.view, small ? 50 : long(state.range(0)));
    QApplication::processEvents(); // the text is seen before a key is typed
    bool typing = true;
    const auto typePainted = [&] {
        typeOrErase(&pane.view, typing);
        QCoreApplication::sendPostedEvents(pane.view.window(), QEvent::UpdateRequest);
    };
    for (auto key = state.range(2); key > 0; --key)
        typePainted();
    PaintCounter paints(pane.view.viewport());
    for (auto _ : state)
        typePainted();
    if (paints.count < state.iterations())
        state.SkipWithError("a keystroke was not painted");
}
BENCHMARK(KeystrokePainted)
    ->ArgsProduct({{-1, 0, 50, 100}, {0, 1}, {0, 10}})
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The line shown and painted in a pane of its own.
void OpenLongLinePainted(benchmark::State &state)
{
    for (auto _ : state) {
        TextDocument pane;
        pane.view.resize(800, 600);
        pane.view.setTextBytes(longLine());
        pane.view.show();
        pane.view.viewport()->repaint();
    }
}
BENCHMARK(OpenLongLinePainted)->Unit(benchmark::kMillisecond);

// A key at the end of the line, painted, the caret shown there.
void LongLineKeystrokePainted(benchmark::State &state)
{
    TextDocument pane;
    pane.view.resize(800, 600);
    pane.view.show();
    pane.view.setTextBytes(longLine());
    pane.view.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    bool typing = true;
    typeOrErase(&pane.view, typing);
    typeOrErase(&pane.view, typing);
    QApplication::processEvents();
    PaintCounter paints(pane.view.viewport());
    for (auto _ : state) {
        typeOrErase(&pane.view, typing);
        QCoreApplication::sendPostedEvents(pane.view.window(), QEvent::UpdateRequest);
    }
    if (paints.count < state.iterations())
        state.SkipWithError("a keystroke was not painted");
}
BENCHMARK(LongLineKeystrokePainted)
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A bare QScintilla insert (or delete) in the middle, then a copy of its whole buffer. The
// argument 1 switches off QScintilla's notices of changed text, which cost it a scan from
// the start of the text each; the pane does without them.
void BareInsertAndCopy(benchmark::State &state)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.setText(CodePage::toUnicode(std::string_view(text().constData(), text().size())));
    if (state.range(0) != 0)
        editor.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    const auto middle = static_cast<unsigned long>(editor.length() / 2);
    bool typing = true;
    for (auto _ : state) {
        if (typing)
            editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, middle, "x");
        else
            editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, middle, 1L);
        typing = !typing;
        const auto *buffer = static_cast<const char *>(
            editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        QByteArray copy(buffer, editor.length());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BareInsertAndCopy)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(400)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void SaveDocument(benchmark::State &state)
{
    TextDocument pane;
    pane.doc.openDocument(textFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(pane.doc.save());
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(SaveDocument)->Unit(benchmark::kMillisecond);

void BareSaveFile(benchmark::State &state)
{
    const QString path = textFile();
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text());
        benchmark::DoNotOptimize(file.commit());
    }
    state.SetBytesProcessed(state.iterations() * text().size());
}
BENCHMARK(BareSaveFile)->Unit(benchmark::kMillisecond);

// Resident size of a fresh process that shows the pane, without and with the text: the
// peak, and what stays once the text is in.
void ResidentSize(benchmark::State &state)
{
    const bool withText = state.range(0) != 0;
    QList<QByteArray> kibibytes;
    for (auto _ : state) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(),
                      {peakSwitch, withText ? textFile() : QString()});
        process.waitForFinished();
        kibibytes = process.readAllStandardOutput().simplified().split(' ');
    }
    state.counters["peak_MiB"] = kibibytes.value(0).toDouble() / 1024;
    state.counters["resident_MiB"] = kibibytes.value(1).toDouble() / 1024;
}
BENCHMARK(ResidentSize)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int reportPeak(const QString &path)
{
    TextDocument pane;
    pane.view.resize(800, 600);
    pane.view.show();
    if (!path.isEmpty()) {
        pane.doc.openDocument(path);
        typeKey(&pane.view, Qt::Key_X, QStringLiteral("x"));
    }
    QCoreApplication::processEvents();
    // VmHWM and VmRSS, in KiB.
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    QByteArray peak, resident;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            peak = line.mid(6).trimmed().split(' ').value(0);
        else if (line.startsWith("VmRSS:"))
            resident = line.mid(6).trimmed().split(' ').value(0);
    }
    std::printf("%s %s\n", peak.constData(), resident.constData());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && argv[1] == peakSwitch)
        return reportPeak(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
