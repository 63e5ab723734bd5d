// "Build List" on a mebibyte of running text: the real build, the plain reference, the Unix
// pipeline that makes a similar list, and vorbalin-list as a whole process.

#include "ListBuilder.h"
#include "ReferenceBuild.h"
#include "TextGenerator.h"
#include "WordList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr size_t mebibyte = 1 << 20;
constexpr int filledEntries = 20000;

const std::string &textOf(size_t mebibytes)
{
    static std::vector<std::string> texts(17);
    std::string &text = texts[mebibytes];
    if (text.empty())
        text = TextGenerator::text(mebibytes * mebibyte);
    return text;
}

std::string fileOf(size_t mebibytes)
{
    const std::string path = "/tmp/vorbalin-bench-" + std::to_string(mebibytes) + "MiB.txt";
    if (FILE *file = std::fopen(path.c_str(), "wb")) {
        const std::string &text = textOf(mebibytes);
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    return path;
}

// Entries of another text, as a list the user built before.
std::vector<std::string> earlierEntries()
{
    WordList list;
    ListBuilder::build(list, TextGenerator::text(2 * mebibyte, 99));
    std::vector<std::string> entries = list.entries();
    entries.resize(std::min<size_t>(entries.size(), filledEntries));
    return entries;
}

void BM_BuildIntoEmptyList(benchmark::State &state)
{
    const std::string &text = textOf(1);
    int entries = 0;
    for (auto _ : state) {
        WordList list;
        ListBuilder::build(list, text);
        entries = list.count();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_BuildIntoEmptyList)->Unit(benchmark::kMillisecond);

void BM_BuildIntoFilledList(benchmark::State &state)
{
    const std::string &text = textOf(1);
    const std::vector<std::string> before = earlierEntries();
    int entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WordList list;
        list.insertSorted(before);
        state.ResumeTiming();
        ListBuilder::build(list, text);
        entries = list.count();
    }
    state.counters["before"] = double(before.size());
    state.counters["entries"] = entries;
}
BENCHMARK(BM_BuildIntoFilledList)->Unit(benchmark::kMillisecond);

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

void BM_UnixPipeline(benchmark::State &state)
{
    const std::string command = "LC_ALL=C tr -cs 'A-Za-z\\300-\\377\\250\\270' '\\n' < " +
                                fileOf(1) +
                                " | LC_ALL=C tr 'A-Z\\300-\\337\\250' 'a-z\\340-\\377\\270'"
                                " | LC_ALL=C sort -u > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("the pipeline failed");
    }
}
BENCHMARK(BM_UnixPipeline)->Unit(benchmark::kMillisecond)->Iterations(10);

// The whole process on 1, 4 and 16 MiB: wall time and peak resident size.
void BM_ListToolProcess(benchmark::State &state)
{
    const std::string path = fileOf(size_t(state.range(0)));
    long peakKiB = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            execl(VORBALIN_LIST_PATH, "vorbalin-list", path.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("vorbalin-list failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak_rss_MiB"] = double(peakKiB) / 1024.0;
}
BENCHMARK(BM_ListToolProcess)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

BENCHMARK_MAIN();
