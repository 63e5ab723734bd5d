#pragma once

#include "ListAdditions.h"
#include "WordScanner.h"
#include "WordTally.h"

#include <cstdint>
#include <memory>
#include <string_view>

class DistinctWords;
class StopWords;
class WordEntries;

// "Build List": the words of a text, lowercased, offered in text order to the list's add
// rule. Rather than one sorted insertion per word, it gathers the distinct words in one pass,
// decides which the add rule lets in from the order of their first occurrence, and merges
// those into the list at once (WordKey.h tells how). The text may come in pieces, so a file
// of any size can be read.
class ListBuilder
{
public:
    ListBuilder();
    // With a hash seed of the caller's, to see how the tables fare under many.
    explicit ListBuilder(uint64_t seed);
    // Counting each word's occurrences, for finishedCounted, or not.
    explicit ListBuilder(WordTally tally);
    ListBuilder(ListBuilder &&) noexcept;
    ListBuilder &operator=(ListBuilder &&) noexcept;
    ~ListBuilder();

    // The next piece of the text; a word may run on from one piece into the next.
    void feed(std::string_view piece);
    // Ends the text and puts its words into the list; the builder is then ready for the next.
    void finish(WordEntries &list);
    // Ends the text: the entries its words add to the list, sorted, for a list that puts
    // them in itself.
    WordEntries finished(const WordEntries &list);
    // The same, the stop words offered to nothing.
    WordEntries finished(const WordEntries &list, const StopWords *stop);
    // For a builder that counts: every distinct word that is no entry of the list, sorted,
    // with how often each occurred, and how often each entry of the list did. No add rule.
    ListAdditions finishedCounted(const WordEntries &list, const StopWords *stop);

    static void build(WordEntries &list, std::string_view text);

private:
    ListBuilder ended();

    std::unique_ptr<DistinctWords> m_words;
    WordScanner m_scanner;
};
