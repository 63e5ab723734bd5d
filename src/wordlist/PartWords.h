#pragma once

#include "DistinctWords.h"
#include "WordScanner.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// The distinct words of one part of a text, in a table for each first letter: a thread
// gathers them, and the parts' words are then put together a first letter at a time, on as
// many threads. Part of "Build List" on threads.
class PartWords
{
public:
    // A table for each first rank; no word begins with rank 0.
    static constexpr size_t letters = size_t(1) << letterRankBits;

    PartWords(uint64_t seed, WordTally tally) : m_seed(seed), m_tally(tally) {}

    // The scan with each word's look-up inlined, as in ListBuilder.
    [[gnu::flatten]] void feed(std::string_view piece)
    {
        if (m_tally == WordTally::Counted)
            m_scanner.feed(piece, [this](std::string_view ranks) { add<true>(ranks); });
        else
            m_scanner.feed(piece, [this](std::string_view ranks) { add<false>(ranks); });
    }
    // The end of the part: the word it ended in goes in.
    void finish()
    {
        m_scanner.finish([this](std::string_view ranks) {
            if (m_tally == WordTally::Counted)
                add<true>(ranks);
            else
                add<false>(ranks);
        });
    }
    // The first ranks the part has tables of, as the bits of their numbers.
    uint64_t tabledLetters() const;
    // The words beginning with the letter of the rank, left in the part; none when it has none.
    DistinctWords *tableOf(size_t rank) { return m_byLetter[rank] ? &*m_byLetter[rank] : nullptr; }
    // The words beginning with the letter of the rank, numbered as they first occur in the
    // part; none when the part has none.
    std::optional<DistinctWords> take(size_t rank)
    {
        std::optional<DistinctWords> taken = std::move(m_byLetter[rank]);
        m_byLetter[rank].reset();
        return taken;
    }

private:
    // 1 KiB a table: a part has dozens, most of them small.
    static constexpr size_t initialSlots = 64;

    // The table is made out of line, for the scan to inline the rest; the tables stand in
    // the part itself, so that a word's look-up reaches its table as ListBuilder's does.
    template <bool Counted> void add(std::string_view ranks)
    {
        std::optional<DistinctWords> &table = m_byLetter[uint8_t(ranks[0])];
        if (__builtin_expect(!table.has_value(), 0))
            newTable(uint8_t(ranks[0]));
        if constexpr (Counted)
            table->addCounted(ranks);
        else
            table->add(ranks);
    }
    void newTable(size_t rank);

    uint64_t m_seed;
    WordTally m_tally;
    WordScanner m_scanner;
    std::array<std::optional<DistinctWords>, letters> m_byLetter;
};
