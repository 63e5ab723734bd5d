#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Running text in Windows-1251, Latin and Russian words mixed, drawn with a Zipf spread from
// a fixed vocabulary, with capitals at sentence starts, punctuation and CR LF line ends.
namespace TextGenerator {

std::string text(size_t bytes, uint32_t seed = 1);

// Distinct 64-letter words, a space after each, that differ only by letters swapped
// between the places i and i + 32: a hash that only rotates and mixes in each letter
// gives them all one value.
std::string collidingWords(size_t count);

} // namespace TextGenerator
