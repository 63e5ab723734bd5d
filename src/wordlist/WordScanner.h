#pragma once

#include "LetterBlock.h"
#include "WordKey.h"
#include "WordLetters.h"

#include <cassert>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// The words of a text that comes in pieces, as their letters' ranks, each handed on in text
// order; a word may run on from one piece into the next. Part of "Build List": the builder
// hands the words to one table, a part of a text built on threads to a table by first letter.
class WordScanner
{
public:
    // The bytes of text looked at a time: the scratch, a thread's own, stays in the cache.
    // At 64 KiB the scratch of fifteen threads held 1.6 MB of a 64 MiB build's peak, and
    // 16 KiB builds as fast.
    static constexpr size_t chunkBytes = size_t(1) << 14;

    WordScanner()
        : m_run(new char[chunkBytes + WordKey::length]), m_edges(new uint32_t[chunkBytes + 1])
    {
    }

    // Each whole word of the piece goes to add as ranks followed by room for a whole key.
    template <typename Add> void feed(std::string_view piece, Add &&add)
    {
        for (size_t at = 0; at < piece.size(); at += chunkBytes)
            feedChunk(piece.substr(at, chunkBytes), add);
    }
    // The end of the text: the word it ended in, if any, goes to add.
    template <typename Add> void finish(Add &&add)
    {
        if (!m_pending.empty())
            addPending(add);
    }

private:
    template <typename Add> void addPending(Add &add)
    {
        const size_t length = m_pending.size();
        m_pending.append(WordKey::length, '\0');
        add(std::string_view(m_pending.data(), length));
        m_pending.clear();
    }

    // One pass puts the letters' ranks in a scratch and notes where each run begins and ends,
    // without a branch on each letter, for a word's end would be mispredicted every few
    // bytes; then each run is handed on.
    template <typename Add> void feedChunk(std::string_view chunk, Add &add)
    {
        assert(chunk.size() <= chunkBytes);
        const unsigned char *ranks = letterRanks();
        const char *p = chunk.data();
        const char *end = p + chunk.size();
        if (!m_pending.empty()) {
            for (; p != end && ranks[uint8_t(*p)] != 0; ++p)
                m_pending += char(ranks[uint8_t(*p)]);
            if (p == end)
                return;
            addPending(add);
        }

        // The ranks go where their letters stand, so each run stays whole in the scratch.
        char *const out = m_run.get();
        uint32_t *const edges = m_edges.get();
        const size_t length = size_t(end - p);
        uint32_t count = 0;
        size_t i = 0;
        // Sixty-four bytes at a time: which are letters, as the bits of one word, and then a
        // run begins or ends wherever a byte differs from the one before it.
        uint64_t before = 0; // the last byte of the block before was a letter
        for (; i + LetterBlock::bytes <= length; i += LetterBlock::bytes) {
            const uint64_t letters = LetterBlock::rank(p + i, out + i);
            for (uint64_t changes = letters ^ (letters << 1 | before); changes != 0;
                 changes &= changes - 1)
                edges[count++] = uint32_t(i + size_t(__builtin_ctzll(changes)));
            before = letters >> 63;
        }
        bool inRun = before != 0;
        for (; i < length; ++i) {
            const unsigned char rank = ranks[uint8_t(p[i])];
            const bool letter = rank != 0;
            out[i] = char(rank);
            edges[count] = uint32_t(i);
            count += letter != inRun;
            inRun = letter;
        }
        // The scratch has room for a whole key past the last run: a key is read in one go.
        std::memset(out + length, 0, WordKey::length);
        for (uint32_t edge = 0; edge + 1 < count; edge += 2)
            add(std::string_view(out + edges[edge], edges[edge + 1] - edges[edge]));
        if (inRun) // the word may go on in the next piece
            m_pending.assign(out + edges[count - 1], length - edges[count - 1]);
    }

    std::string m_pending; // the ranks of a word the last piece ended in
    // Scratch, left unfilled so that a short text touches no more of it than it needs.
    std::unique_ptr<char[]> m_run;       // the ranks of a chunk's letters
    std::unique_ptr<uint32_t[]> m_edges; // where the runs begin and end in m_run, by turns
};
