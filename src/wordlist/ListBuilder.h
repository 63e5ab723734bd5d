#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordList;

// "Build List": the words of a text, lowercased, offered in text order to the list's add
// rule. Rather than one sorted insertion per word, it gathers the distinct words in one pass,
// decides which the add rule lets in from the order of their first occurrence, and merges
// those into the list at once. The text may come in pieces, so a file of any size can be read.
class ListBuilder
{
public:
    ListBuilder();

    // The next piece of the text; a word may run on from one piece into the next.
    void feed(std::string_view piece);
    // Ends the text and puts its words into the list; the builder is then ready for the next.
    void finish(WordList &list);

    static void build(WordList &list, std::string_view text);

private:
    static constexpr size_t keyLength = 8;
    static constexpr size_t lookAhead = 8;
    static constexpr size_t chunkBytes = size_t(1) << 16; // the scratch stays in the cache

    // A slot holds the word's key, so that a word shorter than the key is found without a
    // look at the words themselves, in as few bytes as it can: the hash is worked out again
    // when the slots grow.
    struct Slot
    {
        Slot() = default;
        Slot(uint64_t key, uint32_t w)
            : keyHigh(uint32_t(key >> 32)), keyLow(uint32_t(key)), word(w)
        {
        }
        uint64_t key() const { return uint64_t(keyHigh) << 32 | keyLow; }

        uint32_t keyHigh = 0;
        uint32_t keyLow = 0;
        uint32_t word = 0; // word number + 1; 0 while the slot is free
    };

    // A run of letters as ranks, with what finds its slot.
    struct Run
    {
        std::string_view ranks;
        uint64_t key;
        uint32_t hash;
    };

    void feedChunk(std::string_view chunk);
    void addPending();
    Run runOf(std::string_view ranks) const;
    uint32_t hashOf(uint64_t key, std::string_view ranks) const;
    void addRun(const Run &run);
    void grow();
    size_t words() const { return m_bounds.size() - 1; }
    std::string_view ranksOf(uint32_t word) const
    {
        return std::string_view(m_ranks.data() + m_bounds[word],
                                m_bounds[word + 1] - m_bounds[word]);
    }
    std::vector<uint32_t> sortedWords() const;
    std::vector<bool> acceptedAmongThemselves(const std::vector<uint32_t> &sorted) const;
    bool isPrefix(uint32_t shorter, uint32_t longer) const;
    std::vector<std::string> admitted(const WordList &list) const;

    uint64_t m_seed;
    // The distinct words, as collation ranks one after another, numbered in the order in which
    // they first occur.
    std::string m_ranks;
    std::vector<size_t> m_bounds; // where each word begins in m_ranks, and where the last ends
    std::vector<Slot> m_slots;
    std::string m_pending;        // the ranks of a word the last piece ended in
    std::string m_run;            // scratch for the ranks of a chunk's runs
    std::vector<uint32_t> m_ends; // where each run ends in m_run
};
