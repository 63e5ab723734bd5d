#pragma once

#include "ListAdditions.h"
#include "WordTally.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class DistinctWords;
class PartWords;
class StopWords;
class WordEntries;

// "Build List" on several threads, for a large text. The text comes in parts, each cut after
// a non-letter, and each part's distinct words are gathered on a thread of its own, in a table
// for each first letter. Then, a first letter on each thread, the parts' tables of a letter
// are put together in text order and their words sorted and kept out as ListBuilder does;
// last, the letters' words meet the list's entries in letter order.
//
// It gives the very list ListBuilder gives for the whole text. The add rule depends on the
// order in which words first occur, but only between a word and the longer words that begin
// with it, which share its first letter; and within a letter, the words are numbered on
// through the parts in their order, as they first occur in the whole text.
class ParallelBuild
{
public:
    // Counting each word's occurrences, for finishedCounted, or not.
    ParallelBuild(size_t parts, size_t jobs, WordTally tally);
    ~ParallelBuild();

    // The next piece of a part: the pieces of a part in order, the parts on threads at once.
    // A part other than the last ends in a non-letter.
    void feed(size_t part, std::string_view piece);
    // After a part's last piece, on its thread: the part gives back what it no longer needs.
    void partEnded(size_t part);
    // Ends the text's feed: each part's last word goes in, and only a letter's first table
    // keeps its slots. Finishing does it, if it has not been done.
    void endFeed();
    // Ends the text and puts its words into the list.
    void finish(WordEntries &list);
    // Ends the text: the entries its words add to the list, sorted.
    WordEntries finished(const WordEntries &list);
    // The same, the stop words offered to nothing.
    WordEntries finished(const WordEntries &list, const StopWords *stop);
    // For a build that counts: as ListBuilder's finishedCounted.
    ListAdditions finishedCounted(const WordEntries &list, const StopWords *stop);

    // The entries the text's words add to the list, the text in parts of at least a size
    // worth a thread, on as many threads as jobs, or on this one alone if it is too short to
    // gain.
    static WordEntries added(const WordEntries &list, std::string_view text, size_t jobs);
    // The text in as many parts as given, each on a thread of its own when there are jobs
    // enough, however short.
    static void buildInParts(WordEntries &list, std::string_view text, size_t parts, size_t jobs);
    // Where each of as many parts as asked begins, and where the text ends: each part begins
    // after a non-letter, as near the even share as it may; a long word makes a part empty.
    static std::vector<size_t> cutsOf(std::string_view text, size_t parts);

private:
    // The parts' tables put together a first letter at a time, each letter's words sorted
    // and, counted or not, let in by the list.
    template <typename Admit>
    auto finishedBy(const WordEntries &list, const StopWords *stop, Admit admit);
    void releaseLaterSlots(size_t letter);
    std::optional<DistinctWords> mergedTables(size_t letter);
    static WordEntries addedInParts(const WordEntries &list, std::string_view text, size_t parts,
                                    size_t jobs);

    std::vector<std::unique_ptr<PartWords>> m_parts;
    // Of each part, the first letters it has tables of, as bits: the other parts read them.
    std::vector<std::atomic<uint64_t>> m_letters;
    size_t m_jobs;
    WordTally m_tally;
    bool m_fed = false;
};
