#include "ParallelBuild.h"

#include "DistinctWords.h"
#include "ListAdmission.h"
#include "ListBuilder.h"
#include "ParallelFor.h"
#include "PartWords.h"
#include "PrefixFilter.h"
#include "TextCuts.h"
#include "WordEntries.h"
#include "WordLetters.h"

#include <algorithm>
#include <optional>
#include <utility>

ParallelBuild::ParallelBuild(size_t parts, size_t jobs, WordTally tally)
    : m_parts(parts), m_letters(parts), m_jobs(jobs), m_tally(tally)
{
}

ParallelBuild::~ParallelBuild() = default;

// A part's table is made by the thread that feeds it, when it first does.
void ParallelBuild::feed(size_t part, std::string_view piece)
{
    if (piece.empty())
        return;
    std::unique_ptr<PartWords> &words = m_parts[part];
    if (!words)
        words = std::make_unique<PartWords>(DistinctWords::processSeed(), m_tally);
    words->feed(piece);
    m_letters[part].store(words->tabledLetters(), std::memory_order_relaxed);
}

// A table after the first of its letter is not looked up in again (mergedTables), so a part
// that has ended gives back the slots of those of its tables whose letters an earlier part
// has too. The parts end some tens of milliseconds apart, so these slots go while the last
// parts still grow theirs.
void ParallelBuild::partEnded(size_t part)
{
    PartWords *words = m_parts[part].get();
    if (words == nullptr)
        return;
    words->finish();
    uint64_t earlier = 0;
    for (size_t before = 0; before < part; ++before)
        earlier |= m_letters[before].load(std::memory_order_relaxed);
    for (uint64_t later = words->tabledLetters() & earlier; later != 0; later &= later - 1)
        words->tableOf(size_t(__builtin_ctzll(later)))->releaseSlots();
}

namespace {

// Words of the second part's table looked up in the first's, to tell whether most of a
// letter's words are new from part to part.
constexpr size_t newWordsSample = 64;

} // namespace

// The parts' tables of the letter in text order. Where most of the second part's words are
// not in the first's, as in a list of distinct words, the tables are put one after another
// and the sort drops the repeats: looked up, each word's slot was worked out a second time,
// in a table that grows. Otherwise each word is looked up, each table going once it is in.
std::optional<DistinctWords> ParallelBuild::mergedTables(size_t letter)
{
    std::vector<DistinctWords> later;
    std::optional<DistinctWords> all;
    for (const std::unique_ptr<PartWords> &part : m_parts) {
        if (std::optional<DistinctWords> table = part ? part->take(letter) : std::nullopt) {
            if (!all)
                all = std::move(table);
            else
                later.push_back(std::move(*table));
        }
    }
    if (later.empty())
        return all;
    if (all->shareKnown(later.front(), newWordsSample) < 0.5) {
        all->appendAll(later);
        return all;
    }
    for (DistinctWords &each : later) {
        const DistinctWords table = std::move(each); // its room given back once it is in
        all->addAll(table);
    }
    return all;
}

// Only the first table of a letter is looked up in: the later ones' slots go at once, not
// as their letter's turn comes, the letters before it holding theirs meanwhile.
void ParallelBuild::releaseLaterSlots(size_t letter)
{
    bool first = true;
    for (const std::unique_ptr<PartWords> &part : m_parts) {
        if (DistinctWords *table = part ? part->tableOf(letter) : nullptr) {
            if (!first)
                table->releaseSlots(); // its counts whole, its room given back
            first = false;
        }
    }
}

void ParallelBuild::endFeed()
{
    if (std::exchange(m_fed, true))
        return;
    for (const std::unique_ptr<PartWords> &part : m_parts) {
        if (part)
            part->finish();
    }
    ParallelFor::run(PartWords::letters, m_jobs,
                     [this](size_t letter) { releaseLaterSlots(letter); });
}

// A letter at a time: its tables from the parts put together, then sorted and kept out;
// then the letters in order meet the list, each letter's words going once it is spelled.
template <typename Admit>
auto ParallelBuild::finishedBy(const WordEntries &list, const StopWords *stop, Admit admit)
{
    endFeed();
    const bool counted = m_tally == WordTally::Counted;
    std::vector<std::optional<DistinctWords>> words(PartWords::letters);
    std::vector<std::vector<uint32_t>> sorted(PartWords::letters);
    ParallelFor::run(PartWords::letters, m_jobs, [&](size_t letter) {
        std::optional<DistinctWords> &all = words[letter];
        all = mergedTables(letter);
        if (!all)
            return;
        all->releaseSlots(); // before the sort needs their room
        sorted[letter] = counted ? PrefixFilter::allInOrder(*all, stop)
                                 : PrefixFilter::acceptedInOrder(*all, stop);
    });
    m_parts.clear();
    ListAdmission admission(list);
    for (size_t letter = 0; letter < PartWords::letters; ++letter) {
        if (words[letter])
            admission.add(*words[letter], sorted[letter], [&, letter] {
                words[letter].reset();
                sorted[letter] = {};
            });
    }
    return admit(admission);
}

WordEntries ParallelBuild::finished(const WordEntries &list)
{
    return finished(list, nullptr);
}

WordEntries ParallelBuild::finished(const WordEntries &list, const StopWords *stop)
{
    return finishedBy(list, stop,
                      [this](ListAdmission &admission) { return admission.entries(m_jobs); });
}

ListAdditions ParallelBuild::finishedCounted(const WordEntries &list, const StopWords *stop)
{
    return finishedBy(
        list, stop, [this](ListAdmission &admission) { return admission.countedEntries(m_jobs); });
}

void ParallelBuild::finish(WordEntries &list)
{
    list.merge(finished(list));
}

std::vector<size_t> ParallelBuild::cutsOf(std::string_view text, size_t parts)
{
    const unsigned char *ranks = letterRanks();
    return textCuts(text, parts, [ranks](unsigned char byte) { return ranks[byte] == 0; });
}

WordEntries ParallelBuild::addedInParts(const WordEntries &list, std::string_view text,
                                        size_t parts, size_t jobs)
{
    ParallelBuild build(parts, jobs, WordTally::Off);
    const std::vector<size_t> cuts = cutsOf(text, parts);
    ParallelFor::run(parts, jobs, [&](size_t part) {
        build.feed(part, text.substr(cuts[part], cuts[part + 1] - cuts[part]));
        build.partEnded(part);
    });
    return build.finished(list);
}

WordEntries ParallelBuild::added(const WordEntries &list, std::string_view text, size_t jobs)
{
    const size_t parts = std::min(jobs, text.size() / ParallelFor::minTextShare());
    if (parts > 1)
        return addedInParts(list, text, parts, jobs);
    ListBuilder builder;
    builder.feed(text);
    return builder.finished(list);
}

void ParallelBuild::buildInParts(WordEntries &list, std::string_view text, size_t parts,
                                 size_t jobs)
{
    list.merge(addedInParts(list, text, parts, jobs));
}
