// "Build List" on a mebibyte of running text: the real build and the plain reference; then
// vorbalin-list as a whole process beside the straightforward build and the Unix pipeline.

#include "CodePage.h"
#include "CountedList.h"
#include "ListBuilder.h"
#include "ParallelBuild.h"
#include "ParallelFor.h"
#include "RealText.h"
#include "ReferenceBuild.h"
#include "TextGenerator.h"
#include "WordEntries.h"
#include "WordLetters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr size_t mebibyte = 1 << 20;
constexpr int filledEntries = 20000;
constexpr size_t realTextBytes = 1048575; // as much as the text pane holds

const std::string &textOf(size_t mebibytes)
{
    static std::map<size_t, std::string> texts;
    std::string &text = texts[mebibytes];
    if (text.empty())
        text = TextGenerator::text(mebibytes * mebibyte);
    return text;
}

// Entries of another text, as a list the user built before.
std::vector<std::string> earlierEntries()
{
    WordEntries list;
    ListBuilder::build(list, TextGenerator::text(2 * mebibyte, 99));
    std::vector<std::string> entries(list.begin(), list.end());
    entries.resize(std::min<size_t>(entries.size(), filledEntries));
    return entries;
}

size_t distinctWords(const std::string &text)
{
    std::set<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if (IsWordLetter(c)) {
            word += lowerLetter(c);
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words.size();
}

// "Build List" on the text into an empty list, again and again.
void buildIntoEmptyList(benchmark::State &state, const std::string &text)
{
    int entries = 0;
    for (auto _ : state) {
        WordEntries list;
        ListBuilder::build(list, text);
        entries = int(list.size());
    }
    state.counters["bytes"] = double(text.size());
    state.counters["entries"] = entries;
    state.counters["distinct_words"] = double(distinctWords(text));
}

void BM_BuildIntoEmptyList(benchmark::State &state)
{
    buildIntoEmptyList(state, textOf(1));
}
BENCHMARK(BM_BuildIntoEmptyList)->Unit(benchmark::kMillisecond);

// 1,048,575 bytes of real text: Russian or English fortune cookies. Empty, and the benchmark
// skipped, when the package is not installed.
std::string realText(benchmark::State &state, bool russian)
{
    std::string text =
        russian ? RealText::russian(realTextBytes) : RealText::english(realTextBytes);
    if (text.empty())
        state.SkipWithError(
            RealText::missing(russian ? RealText::russianPackage : RealText::englishPackage)
                .c_str());
    return text;
}

// Russian (0) or English (1).
void BM_BuildRealTextIntoEmptyList(benchmark::State &state)
{
    const std::string text = realText(state, state.range(0) == 0);
    if (!text.empty())
        buildIntoEmptyList(state, text);
}
BENCHMARK(BM_BuildRealTextIntoEmptyList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Real Russian text in parts on threads, as vorbalin-list -j and the desktop's "Build List"
// on a large text build it: the text pane's 1,048,575 bytes (0) or 16 MiB (16), in as many
// parts as jobs; 0 jobs is ListBuilder alone, so that one part on one job shows what the
// parts cost.
// The Russian text of the size the first argument names; empty, and the row skipped, when
// the package is not installed.
std::string russianOfRow(benchmark::State &state)
{
    const size_t bytes = state.range(0) == 0 ? realTextBytes : size_t(state.range(0)) * mebibyte;
    std::string text = RealText::russian(bytes);
    if (text.empty())
        state.SkipWithError(RealText::missing(RealText::russianPackage).c_str());
    return text;
}

void BM_BuildRealTextInParts(benchmark::State &state)
{
    const std::string text = russianOfRow(state);
    if (text.empty())
        return;
    const size_t jobs = size_t(state.range(1));
    for (auto _ : state) {
        WordEntries list;
        if (jobs == 0)
            ListBuilder::build(list, text);
        else
            ParallelBuild::buildInParts(list, text, jobs, jobs);
        benchmark::DoNotOptimize(int(list.size()));
    }
}

BENCHMARK(BM_BuildRealTextInParts)
    ->ArgsProduct({{0, 16}, {0, 1, 2, 4, 8, 15}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// As BM_BuildRealTextInParts, counting each word's occurrences as vorbalin-list -c does.
void BM_CountRealTextInParts(benchmark::State &state)
{
    const std::string text = russianOfRow(state);
    if (text.empty())
        return;
    const size_t jobs = size_t(state.range(1));
    for (auto _ : state) {
        CountedList list;
        if (jobs == 0) {
            ListBuilder builder(WordTally::Counted);
            builder.feed(text);
            list.add(builder.finishedCounted(list.entries(), nullptr));
        } else {
            ParallelBuild build(jobs, jobs, WordTally::Counted);
            const std::vector<size_t> cuts = ParallelBuild::cutsOf(text, jobs);
            ParallelFor::run(jobs, jobs, [&](size_t part) {
                build.feed(part,
                           std::string_view(text).substr(cuts[part], cuts[part + 1] - cuts[part]));
            });
            list.add(build.finishedCounted(list.entries(), nullptr));
        }
        benchmark::DoNotOptimize(int(list.entries().size()));
    }
}
BENCHMARK(BM_CountRealTextInParts)
    ->ArgsProduct({{0, 16}, {0, 1, 4, 15}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Into the entries of another text, as a list the user built before.
void buildIntoFilledList(benchmark::State &state, const std::string &text)
{
    const std::vector<std::string> before = earlierEntries();
    int entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WordEntries list;
        list = WordEntries(before);
        state.ResumeTiming();
        ListBuilder::build(list, text);
        entries = int(list.size());
    }
    state.counters["before"] = double(before.size());
    state.counters["entries"] = entries;
}

void BM_BuildIntoFilledList(benchmark::State &state)
{
    buildIntoFilledList(state, textOf(1));
}
BENCHMARK(BM_BuildIntoFilledList)->Unit(benchmark::kMillisecond);

void BM_BuildRealTextIntoFilledList(benchmark::State &state)
{
    const std::string text = realText(state, true);
    if (!text.empty())
        buildIntoFilledList(state, text);
}
BENCHMARK(BM_BuildRealTextIntoFilledList)->Unit(benchmark::kMillisecond);

// Words made to collide under a weak hash, beside ordinary text of the same size.
constexpr size_t craftedWords = 16000;

void BM_BuildCraftedText(benchmark::State &state)
{
    buildIntoEmptyList(state, TextGenerator::collidingWords(craftedWords));
}
BENCHMARK(BM_BuildCraftedText)->Unit(benchmark::kMillisecond);

void BM_BuildOrdinaryTextOfCraftedSize(benchmark::State &state)
{
    buildIntoEmptyList(state,
                       textOf(1).substr(0, TextGenerator::collidingWords(craftedWords).size()));
}
BENCHMARK(BM_BuildOrdinaryTextOfCraftedSize)->Unit(benchmark::kMillisecond);

// Words of a rigid shape, where a poor mix of the short words' keys puts many in a run of
// slots under some seeds: every Latin word of three and four letters (0), or four letters
// of every kind before one fixed ending (1).
std::string structuredWords(int set)
{
    std::string text;
    const auto word = [&text](int letters, int n, const char *ending) {
        std::string w(size_t(letters), 'a');
        for (int i = letters - 1; i >= 0; --i, n /= 26)
            w[size_t(i)] = char('a' + n % 26);
        text += w + ending + ' ';
    };
    if (set == 0) {
        for (int n = 0; n < 26 * 26 * 26; ++n)
            word(3, n, "");
        for (int n = 0; n < 26 * 26 * 26 * 26; ++n)
            word(4, n, "");
    } else {
        for (int n = 0; n < 26 * 26 * 26 * 26; ++n)
            word(4, n, "tions");
    }
    return text;
}

// The scan of those words under each of a thousand seeds: the median and the worst seed's
// time. The worst must stay within a few times the median.
void BM_StructuredWordsOverSeeds(benchmark::State &state)
{
    constexpr int seeds = 1000;
    const std::string text = structuredWords(int(state.range(0)));
    std::vector<double> times;
    std::mt19937_64 random(2026);
    for (auto _ : state) {
        times.clear();
        for (int seed = 0; seed < seeds; ++seed) {
            ListBuilder builder(random());
            const auto start = std::chrono::steady_clock::now();
            builder.feed(text);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            benchmark::DoNotOptimize(&builder);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
    state.counters["worst_ms"] = times.back();
    state.counters["worst_to_median"] = times.back() / times[times.size() / 2];
}
BENCHMARK(BM_StructuredWordsOverSeeds)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ReferenceBuild(benchmark::State &state)
{
    const std::string &text = textOf(1);
    for (auto _ : state) {
        std::vector<std::string> entries;
        ReferenceBuild::build(entries, text);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_ReferenceBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// A child's peak resident size includes what it inherited from the fork: a benchmark full of
// generated text would inflate it. The processes are therefore started by a small helper
// forked before anything was generated, which runs one command per request.
class Launcher
{
public:
    struct Result
    {
        int status;
        long peakKiB;
        double seconds;
    };

    static void start()
    {
        int requests[2];
        int results[2];
        if (pipe(requests) != 0 || pipe(results) != 0)
            std::abort();
        if (fork() == 0) {
            close(requests[1]); // so that the helper ends with the benchmark
            close(results[0]);
            serve(requests[0], results[1]);
            _exit(0);
        }
        close(requests[0]);
        close(results[1]);
        s_requests = requests[1];
        s_results = results[0];
    }

    // The command runs through the shell, its output to /dev/null; the peak is that of its
    // largest process.
    static Result run(const std::string &command)
    {
        char request[4096] = {};
        command.copy(request, sizeof request - 1);
        Result result{};
        if (write(s_requests, request, sizeof request) != sizeof request ||
            read(s_results, &result, sizeof result) != sizeof result)
            result.status = -1;
        return result;
    }

private:
    static void serve(int requests, int results)
    {
        char command[4096];
        while (read(requests, command, sizeof command) == sizeof command) {
            const auto begin = std::chrono::steady_clock::now();
            const pid_t child = fork();
            if (child == 0) {
                dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
                execl("/bin/sh", "sh", "-c", command, static_cast<char *>(nullptr));
                _exit(127);
            }
            int status = 0;
            rusage usage{};
            wait4(child, &status, 0, &usage);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
            const Result result{status, usage.ru_maxrss, took.count()};
            if (write(results, &result, sizeof result) != sizeof result)
                return;
        }
    }

    static inline int s_requests = -1;
    static inline int s_results = -1;
};

// The whole process from the shell: vorbalin-list, the straightforward build of the same list,
// and the coreutils pipeline that makes a similar one. Wall time and peak resident size.
struct Tool
{
    const char *name;
    std::string (*command)(const std::string &path);
};

// The same text in UTF-8 stands beside it, for vorbalin-list -e utf-8: its time per MiB is
// that of the text's MiB in Windows-1251, to set beside the row above it.
const char utf8Suffix[] = ".utf8";

const Tool tools[] = {
    {"vorbalin-list", [](const std::string &path) { return VORBALIN_LIST_PATH " " + path; }},
    {"vorbalin-list-e-utf-8",
     [](const std::string &path) { return VORBALIN_LIST_PATH " -e utf-8 " + path + utf8Suffix; }},
    {"straightforward", [](const std::string &path) { return STRAIGHTFORWARD_PATH " " + path; }},
    {"coreutils",
     [](const std::string &path) {
         return "LC_ALL=C tr -cs 'A-Za-z\\300-\\377\\250\\270' '\\n' < " + path +
                " | LC_ALL=C tr 'A-Z\\300-\\337\\250' 'a-z\\340-\\377\\270' | LC_ALL=C sort -u";
     }},
};

struct Text
{
    const char *name;
    std::string (*make)(size_t bytes);
    const char *package; // where it comes from, if a package
};

const Text texts[] = {
    {"generated", [](size_t bytes) { return TextGenerator::text(bytes); }, nullptr},
    {"russian", [](size_t bytes) { return RealText::russian(bytes); }, RealText::russianPackage},
};

const size_t processMebibytes[] = {1, 4, 16, 64, 256};

bool writeWhole(const std::string &path, std::string_view bytes)
{
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// The text written once to a file of its own, so that every tool reads the same bytes.
std::string fileOf(const Text &text, size_t mebibytes)
{
    const std::string path = "/tmp/vorbalin-bench-" + std::string(text.name) + "-" +
                             std::to_string(mebibytes) + "MiB.txt";
    struct stat known
    {
    };
    if (stat(path.c_str(), &known) == 0 && size_t(known.st_size) == mebibytes * mebibyte)
        return path;
    const std::string bytes = text.make(mebibytes * mebibyte);
    if (bytes.empty())
        return {};
    const bool written =
        writeWhole(path, bytes) && writeWhole(path + utf8Suffix, CodePage::toUtf8(bytes));
    return written ? path : std::string();
}

// Runs the command once an iteration: each run's wall time, and the peak of them all.
std::vector<double> runEach(benchmark::State &state, const std::string &command)
{
    long peakKiB = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        const Launcher::Result result = Launcher::run(command);
        if (!WIFEXITED(result.status) || WEXITSTATUS(result.status) != 0)
            state.SkipWithError("the command failed");
        state.SetIterationTime(result.seconds);
        peakKiB = std::max(peakKiB, result.peakKiB);
        seconds.push_back(result.seconds);
    }
    state.counters["peak_rss_MiB"] = double(peakKiB) / 1024.0;
    return seconds;
}

void BM_Process(benchmark::State &state, const Tool &tool, const Text &text, size_t mebibytes)
{
    const std::string path = fileOf(text, mebibytes);
    if (path.empty()) {
        state.SkipWithError(text.package && text.make(1).empty()
                                ? RealText::missing(text.package).c_str()
                                : "could not write the text to /tmp");
        return;
    }
    std::vector<double> seconds = runEach(state, tool.command(path));
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    state.counters["median_ms_per_MiB"] = seconds[seconds.size() / 2] * 1e3 / double(mebibytes);
}

// A saved list of ten million entries, every five-letter Latin word in order, read back
// with -l (0) beside its words given as text (1): the list is no dearer than the text.
void BM_SavedList(benchmark::State &state)
{
    constexpr int entries = 10000000;
    const std::string path = "/tmp/vorbalin-bench-saved-list.lst";
    struct stat known
    {
    };
    if (stat(path.c_str(), &known) != 0 || known.st_size != off_t(entries) * 7) {
        std::string list;
        list.reserve(size_t(entries) * 7);
        for (int n = 0; n < entries; ++n) {
            char word[5];
            for (int i = 4, rest = n; i >= 0; --i, rest /= 26)
                word[i] = char('a' + rest % 26);
            list.append(word, 5).append("\r\n");
        }
        if (!writeWhole(path, list)) {
            state.SkipWithError("could not write the list to /tmp");
            return;
        }
    }
    const std::string command =
        std::string(VORBALIN_LIST_PATH) +
        (state.range(0) == 0 ? " -l " + path + " - </dev/null" : " " + path);
    runEach(state, command);
}
BENCHMARK(BM_SavedList)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Ten million words of 4 to 16 letters, each of one alphabet, drawn at random: nearly all
// distinct, 110 MB, the case where the build's tables, not the scan, take the time.
std::string distinctWordsFile()
{
    const std::string path = "/tmp/vorbalin-bench-distinct-10M.txt";
    struct stat known
    {
    };
    if (stat(path.c_str(), &known) == 0)
        return path;
    std::mt19937_64 random(7);
    std::string text;
    text.reserve(size_t(110) << 20);
    for (int n = 0; n < 10000000; ++n) {
        const bool latin = random() % 2 == 0;
        for (int length = 4 + int(random() % 13); length > 0; --length)
            text += latin ? char('a' + random() % 26) : char(0xE0 + random() % 32);
        text += ' ';
    }
    return writeWhole(path, text) ? path : std::string();
}

// vorbalin-list with -j 1 or its default of every processor, on every core or on two
// (taskset -c 0,1): a gibibyte of real Russian, and ten million distinct words; plain, or
// with -c, which counts each word's occurrences.
void BM_Jobs(benchmark::State &state, bool distinct, bool twoCores, bool oneJob, bool counted)
{
    const std::string path = distinct ? distinctWordsFile() : fileOf(texts[1], 1024);
    if (path.empty()) {
        state.SkipWithError("no text: fortunes-ru missing, or /tmp not writable");
        return;
    }
    const std::string command = std::string(twoCores ? "taskset -c 0,1 " : "") +
                                VORBALIN_LIST_PATH + (counted ? " -c" : "") +
                                (oneJob     ? " -j 1 "
                                 : twoCores ? " -j 2 "
                                            : " ") +
                                path;
    std::vector<double> seconds = runEach(state, command);
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
}

void registerJobs()
{
    for (const bool distinct : {false, true}) {
        for (const bool twoCores : {false, true}) {
            for (const bool oneJob : {true, false}) {
                for (const bool counted : {false, true}) {
                    const std::string name =
                        std::string("BM_Jobs/") + (distinct ? "distinct-10M" : "russian-1GiB") +
                        (twoCores ? "/2-cores" : "/all-cores") + (oneJob ? "/j1" : "/jN") +
                        (counted ? "/counts" : "/plain");
                    benchmark::RegisterBenchmark(name.c_str(), BM_Jobs, distinct, twoCores, oneJob,
                                                 counted)
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(7);
                }
            }
        }
    }
}

void registerProcesses()
{
    for (const Text &text : texts) {
        for (size_t mebibytes : processMebibytes) {
            for (const Tool &tool : tools) {
                const std::string name = std::string("BM_Process/") + text.name + "/" +
                                         std::to_string(mebibytes) + "MiB/" + tool.name;
                benchmark::RegisterBenchmark(name.c_str(), BM_Process, tool, text, mebibytes)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(mebibytes < 64 ? 10 : 3);
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    Launcher::start();
    registerProcesses();
    registerJobs();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
