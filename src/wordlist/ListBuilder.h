#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class WordEntries;
class WordList;

// "Build List": the words of a text, lowercased, offered in text order to the list's add
// rule. Rather than one sorted insertion per word, it gathers the distinct words in one pass,
// decides which the add rule lets in from the order of their first occurrence, and merges
// those into the list at once. The text may come in pieces, so a file of any size can be read.
class ListBuilder
{
public:
    ListBuilder();
    // With a hash seed of the caller's, to see how the tables fare under many.
    explicit ListBuilder(uint64_t seed);

    // The next piece of the text; a word may run on from one piece into the next.
    void feed(std::string_view piece);
    // Ends the text and puts its words into the list; the builder is then ready for the next.
    void finish(WordList &list);
    void finish(WordEntries &list);

    static void build(WordList &list, std::string_view text);

private:
    static constexpr size_t keyLength = 10;               // ranks in a key, six bits each
    static constexpr size_t chunkBytes = size_t(1) << 16; // the scratch stays in the cache

    // A slot of the longer words: the hash's other half, and the word's number to compare the
    // whole word. The hash is worked out again when the slots grow.
    struct LongSlot
    {
        uint32_t tag = 0;
        uint32_t word = 0; // word number + 1; 0 while the slot is free
    };
    static bool isFree(uint64_t shortSlot) { return shortSlot == 0; }
    static bool isFree(const LongSlot &slot) { return slot.word == 0; }

    // A run of letters as ranks, with what finds its slot.
    struct Run
    {
        std::string_view ranks;
        uint64_t key;
        uint64_t hash;
    };

    void feedChunk(std::string_view chunk);
    void addPending();
    Run runOf(std::string_view ranks) const;
    static uint64_t keyOf(const char *ranks, size_t length);
    static uint64_t keyOf(const char *ranks);
    uint64_t shortHash(uint64_t key) const;
    uint64_t longHash(std::string_view ranks) const;
    static uint32_t tagOf(uint64_t hash);
    void addRun(const Run &run);
    void addShortRun(const Run &run);
    void addShortWord(size_t slot, const Run &run);
    void addLongRun(const Run &run);
    void addWord(std::string_view ranks);
    static size_t slotOf(uint64_t hash, size_t tableSize);
    static bool isCrowded(size_t taken, size_t capacity);
    template <typename Slot, typename Hash> static void grow(std::vector<Slot> &table, Hash hash);
    size_t words() const { return m_bounds.size() - 1; }
    std::string_view ranksOf(uint32_t word) const
    {
        return std::string_view(m_ranks.data() + m_bounds[word],
                                m_bounds[word + 1] - m_bounds[word]);
    }
    // A word with its first ranks, zero after a short word's end, to sort by.
    struct Keyed
    {
        uint64_t key;
        uint32_t word;
    };
    std::vector<Keyed> sortedWords() const;
    std::vector<bool> acceptedAmongThemselves(const std::vector<Keyed> &sorted) const;
    std::vector<uint32_t> acceptedInOrder() const;
    bool isPrefix(const Keyed &shorter, const Keyed &longer) const;
    WordEntries admitted(const WordEntries &list) const;
    WordEntries finished(const WordEntries &list);

    uint64_t m_seed;
    // The distinct words, as collation ranks one after another, numbered in the order in which
    // they first occur.
    std::string m_ranks;
    std::vector<size_t> m_bounds; // where each word begins in m_ranks, and where the last ends
    std::vector<uint64_t> m_shortSlots; // keys of the words shorter than a key; 0 while free
    size_t m_shortWords = 0;
    std::vector<LongSlot> m_longSlots;
    std::string m_pending; // the ranks of a word the last piece ended in
    // Scratch, left unfilled so that a short text touches no more of it than it needs.
    std::unique_ptr<char[]> m_run;       // the ranks of a chunk's letters
    std::unique_ptr<uint32_t[]> m_edges; // where the runs begin and end in m_run, by turns
};
