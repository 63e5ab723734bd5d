// The word-list pane: "Build List" on a mebibyte of text, generated and real, from the click
// to a painted list, beside the core build alone, and "Save List" of 50 000 entries beside
// QSaveFile alone.

#include "CDict.h"
#include "CVorbalinDoc.h"
#include "CVorbalinView.h"
#include "EditView.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "PoolThreads.h"
#include "PreparedList.h"
#include "Prompter.h"
#include "RealText.h"
#include "TextGenerator.h"
#include "WordList.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int savedEntries = 50000;

// As much text as the pane holds: generated (0) or real Russian (1), empty when the real
// text is not installed.
const QByteArray &text(int64_t kind)
{
    static const QByteArray generated =
        QByteArray::fromStdString(TextGenerator::text(EditView::capacity));
    static const QByteArray russian =
        QByteArray::fromStdString(RealText::russian(EditView::capacity));
    return kind == 0 ? generated : russian;
}

bool haveText(benchmark::State &state)
{
    if (text(state.range(0)).isEmpty())
        state.SkipWithError(RealText::missing(RealText::russianPackage).c_str());
    return !text(state.range(0)).isEmpty();
}

QString scratch(const QString &name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// A saved list of a million entries, every five-letter word from "aaaaa" on, in order; or
// the same lines shuffled, a list put together elsewhere, which the add rule takes in file
// order.
QString millionEntries(bool shuffled = false)
{
    const QString path = scratch(shuffled ? "million-shuffled.TXT" : "million.TXT");
    if (QFile::exists(path))
        return path;
    std::vector<QByteArray> lines;
    lines.reserve(1000000);
    for (int n = 0; n < 1000000; ++n) {
        char word[5];
        for (int i = 4, rest = n; i >= 0; --i, rest /= 26)
            word[i] = char('a' + rest % 26);
        lines.push_back(QByteArray(word, 5) + "\r\n");
    }
    if (shuffled)
        std::shuffle(lines.begin(), lines.end(), std::mt19937(1));
    QByteArray list;
    list.reserve(7000000);
    for (const QByteArray &line : lines)
        list += line;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(list);
    return path;
}

// Names the list file for every Save List, and the million entries for every Merge List.
class Answers : public Prompter
{
public:
    explicit Answers(QString list = millionEntries()) : m_list(std::move(list))
    {
        Prompter::install(this);
    }
    ~Answers() override { Prompter::install(nullptr); }
    Answer message(const QString &, Icon, Buttons) override { return Answer::Ok; }
    QString fileName(const FileDialog &dialog) override
    {
        return dialog.mode == FileDialog::Mode::Open ? m_list : scratch("list.TXT");
    }
    bool printDialog(QPrinter &) override { return false; }
    bool choosePrinter(QPrinter &, const QString &) override { return false; }

private:
    QString m_list;
};

struct Panes
{
    explicit Panes(const QByteArray &text)
    {
        doc.addView(textPane);
        doc.addView(words);
        window.addWidget(words);
        window.addWidget(textPane);
        window.resize(800, 600);
        window.show();
        QFile file(scratch("text.txt"));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        doc.openDocument(file.fileName());
    }
    CVorbalinDoc doc;
    QSplitter window;
    CVorbalinView *textPane = new CVorbalinView;
    CDict *words = new CDict;
};

// The click, the model's one change, the list view's layout and a paint of what it shows;
// at once (ahead 0), or once the text has stood still long enough for the list to be made
// ahead (1), as it has when a person opens a file and then clicks.
void BuildListClick(benchmark::State &state)
{
    if (!haveText(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto panes = std::make_unique<Panes>(text(state.range(0)));
        QCoreApplication::processEvents();
        if (state.range(1) == 1)
            QTest::qWait(PreparedList::pauseMs * 3 / 2);
        state.ResumeTiming();
        panes->words->buildButton()->click();
        panes->words->listView()->viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (panes->words->list().count() == 0)
            state.SkipWithError("the build found no word");
        panes.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildListClick)->ArgsProduct({{0, 1}, {0}})->Unit(benchmark::kMillisecond);
// Each click waits for the pause: a fixed count, not as many as fill the time.
BENCHMARK(BuildListClick)
    ->ArgsProduct({{0, 1}, {1}})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// A line of the process's status, in KiB: "VmRSS:" now, "VmHWM:" the peak.
long statusKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The peak from now on starts at what is resident now, once the heap has given back what the
// set-up freed: a merge would otherwise take that first and never raise the peak.
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    clear.open(QIODevice::WriteOnly);
    clear.write("5");
}

// Merge List of a million saved entries into an empty list (0), or into the list of a
// mebibyte of Russian text (1), or of the same entries shuffled into an empty list (2), to
// the painted list; and how far the first merge raised the peak, against the list file's
// size.
void MergeListPainted(benchmark::State &state)
{
    Answers answers(millionEntries(state.range(0) == 2));
    const qint64 fileKiB = QFileInfo(millionEntries()).size() / 1024;
    long growthKiB = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto panes = std::make_unique<Panes>(state.range(0) == 1 ? text(1) : QByteArray());
        if (state.range(0) == 1)
            panes->words->buildButton()->click();
        QCoreApplication::processEvents();
        resetPeak();
        const long before = statusKiB("VmRSS:");
        state.ResumeTiming();
        panes->words->OnMergeList();
        panes->words->listView()->viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (growthKiB < 0)
            growthKiB = statusKiB("VmHWM:") - before;
        if (panes->words->list().count() < 1000000)
            state.SkipWithError("the merge took in fewer entries");
        panes.reset();
        state.ResumeTiming();
    }
    state.counters["peak_growth_per_file_size"] = double(growthKiB) / double(fileKiB);
}
BENCHMARK(MergeListPainted)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void CoreBuild(benchmark::State &state)
{
    if (!haveText(state))
        return;
    const QByteArray &bytes = text(state.range(0));
    for (auto _ : state) {
        WordEntries list;
        ListBuilder::build(list, std::string_view(bytes.constData(), size_t(bytes.size())));
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(CoreBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::unique_ptr<Panes> panesWithEntries()
{
    auto panes = std::make_unique<Panes>(text(0));
    std::vector<std::string> entries;
    for (int i = 0; i < savedEntries; ++i)
        entries.push_back("entry" + std::to_string(1000000 + i));
    panes->words->list().insertSorted(WordEntries(entries));
    return panes;
}

void SaveList(benchmark::State &state)
{
    Answers answers;
    const auto panes = panesWithEntries();
    for (auto _ : state)
        benchmark::DoNotOptimize(panes->words->OnSaveList());
    state.SetBytesProcessed(state.iterations() *
                            ListFile::bytes(panes->words->list().entries()).size());
}
BENCHMARK(SaveList)->Unit(benchmark::kMillisecond);

void BareSaveFile(benchmark::State &state)
{
    const std::string bytes = ListFile::bytes(panesWithEntries()->words->list().entries());
    for (auto _ : state) {
        QSaveFile file(scratch("bare.TXT"));
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), qint64(bytes.size()));
        benchmark::DoNotOptimize(file.commit());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BareSaveFile)->Unit(benchmark::kMillisecond);

// A list of so many entries, every n-letter Latin word from the first on, in order.
WordEntries lettersInOrder(int64_t entries)
{
    WordEntries list;
    list.reserve(size_t(entries));
    for (int64_t n = 0; n < entries; ++n) {
        char word[6];
        for (int i = 5, rest = int(n); i >= 0; --i, rest /= 26)
            word[i] = char('a' + rest % 26);
        list.append(std::string_view(word, 6));
    }
    return list;
}

// Add of a word near the list's start, where the most moves after it,, then Remove of it, each from
// the click to the painted list, in a list of a million (1) or ten million entries (10).
void AddRemovePainted(benchmark::State &state)
{
    auto panes = std::make_unique<Panes>(QByteArray());
    CDict *words = panes->words;
    words->list().insertSorted(lettersInOrder(state.range(0) * 1000000));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        words->wordField()->clear();                            // typed anew, which enables Add
        words->wordField()->setText(QStringLiteral("aaaaaaa")); // after the first entry
        state.ResumeTiming();
        words->addButton()->click();
        words->listView()->viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (words->list().count() != state.range(0) * 1000000 + 1) {
            state.SkipWithError("the word was not added");
            break;
        }
        words->list().select(1); // as a click on it does, which enables Remove
        words->removeButton()->setEnabled(true);
        state.ResumeTiming();
        words->removeButton()->click();
        words->listView()->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    if (words->list().count() != state.range(0) * 1000000)
        state.SkipWithError("the entry did not go again");
}
BENCHMARK(AddRemovePainted)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PoolThreads::install(); // as the program's Application does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
