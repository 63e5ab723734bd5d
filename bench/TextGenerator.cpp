/*
 * Makes repeatable benchmark input in Windows-1251. Running text comes from one seeded generator
 * that first builds the vocabulary and then draws words and punctuation, so an added or removed
 * draw changes everything after it. The colliding words use no randomness: each is a fixed pattern
 * with letters swapped by the bits of a counter.
 */
#include "TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace TextGenerator {
namespace {

constexpr size_t vocabularySize = 200000;
constexpr double zipfExponent = 0.95;
constexpr int wordsPerLine = 12;

const char *const latinSyllables[] = {"ka",  "re", "mo",  "lin", "tor", "an",  "es", "qu",
                                      "ith", "do", "ver", "sa",  "po",  "bri", "ul", "ne"};
const char *const cyrillicSyllables[] = {"\xEA\xE0",     "\xF0\xE5",     "\xEC\xEE", "\xEB\xE8\xED",
                                         "\xF2\xEE\xF0", "\xE0\xED",     "\xE5\xF1", "\xF9\xE8",
                                         "\xE4\xEE",     "\xE2\xE5\xF0", "\xF1\xE0", "\xEF\xEE",
                                         "\xE1\xF0\xE8", "\xF3\xEB",     "\xED\xB8", "\xE6\xE8"};

std::vector<std::string> vocabulary(std::mt19937 &random)
{
    std::vector<std::string> words;
    // The bounds are inclusive and must match the 16 entries of both syllable tables.
    std::uniform_int_distribution<int> syllable(0, 15);
    std::uniform_int_distribution<int> syllables(1, 5);
    for (size_t i = 0; i < vocabularySize; ++i) {
        const bool cyrillic = i % 2 == 1;
        std::string word;
        for (int n = syllables(random); n > 0; --n)
            word +=
                cyrillic ? cyrillicSyllables[syllable(random)] : latinSyllables[syllable(random)];
        words.push_back(word);
    }
    return words;
}

char capital(char c)
{
    // Where char is signed, Cyrillic bytes are negative and the range tests would fail without
    // this.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z')
        return char(b - 0x20);
    if (b >= 0xE0)
        return char(b - 0x20);
    return b == 0xB8 ? char(0xA8) : c;
}

} // namespace

std::string text(size_t bytes, uint32_t seed)
{
    std::mt19937 random(seed);
    const std::vector<std::string> words = vocabulary(random);
    std::vector<double> cumulative(words.size());
    double sum = 0;
    // Running sums of the rank weights: 1, then about 1.52, as rank 2 weighs about 0.52. A pick of
    // 1.2 thus lands on index 1, the first sum not below it.
    for (size_t k = 0; k < words.size(); ++k)
        cumulative[k] = sum += 1.0 / std::pow(double(k + 1), zipfExponent);
    std::uniform_real_distribution<double> pick(0, sum);
    std::uniform_int_distribution<int> punctuation(0, 19);

    std::string text;
    text.reserve(bytes + 64);
    bool sentenceStart = true;
    for (int inLine = 0; text.size() < bytes; ++inLine) {
        const size_t k =
            size_t(std::lower_bound(cumulative.begin(), cumulative.end(), pick(random)) -
                   cumulative.begin());
        std::string word = words[std::min(k, words.size() - 1)];
        if (sentenceStart)
            word[0] = capital(word[0]);
        text += word;
        const int mark = punctuation(random);
        sentenceStart = mark == 0;
        text += mark == 0 ? ". " : mark == 1 ? ", " : " ";
        if (inLine % wordsPerLine == wordsPerLine - 1)
            text += "\r\n";
    }
    // The last pass may overshoot by up to 19 bytes (a word of 15, a mark and space, CR LF), which
    // the 64 spare bytes cover. The cut can fall inside a word or between CR and LF.
    text.resize(bytes);
    return text;
}

std::string collidingWords(size_t count)
{
    constexpr size_t half = 32;
    std::string base(2 * half, 'a');
    for (size_t i = 0; i < half; ++i) {
        base[i] = char('a' + i % 26);
        base[i + half] = char('\xE0' + i % 32); // а..я, never the letter it swaps with
    }
    std::string text;
    text.reserve(count * (base.size() + 1));
    for (uint64_t swaps = 0; swaps < count; ++swaps) {
        std::string word = base;
        // Bit i swaps places i and i + 32, so 5 (bits 0 and 2) swaps 0 with 32 and 2 with 34. Only
        // 32 bits are read, so words would repeat past 2^32.
        for (size_t i = 0; i < half; ++i) {
            if (swaps & (uint64_t(1) << i))
                std::swap(word[i], word[i + half]);
        }
        text += word;
        text += ' ';
    }
    return text;
}

} // namespace TextGenerator
