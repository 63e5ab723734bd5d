#pragma once

#include "Simd.h"

#include <cstddef>
#include <cstdint>

// The scan of "Build List" sixty-four bytes at a time: each byte's letter rank (as
// letterRanks() gives it) goes to out, and the bits of the result tell which bytes are
// letters, the first byte's lowest.
namespace LetterBlock {

constexpr size_t bytes = 64;

// At the program's level of vector instructions.
uint64_t rank(const char *in, char *out);
// At another level the processor has, for the tests.
uint64_t rankAt(Simd::Level level, const char *in, char *out);
// Byte by byte through the table, which rank() must agree with; it also stands in where the
// processor lacks the instructions (AVX2) of the faster one.
uint64_t rankPlain(const char *in, char *out);

} // namespace LetterBlock
