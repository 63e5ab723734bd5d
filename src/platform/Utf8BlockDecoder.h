#pragma once

#include "Simd.h"

// UTF-8 to Windows-1251 sixteen bytes at a time, for the bulk of any text: blocks of nothing
// but ASCII and the letters of the Russian alphabet. Whatever else comes is left to the
// caller, one character at a time.
namespace Utf8BlockDecoder {

// Whether the program's level of vector instructions decodes blocks at all (SSSE3 and up).
bool available();
// Decodes from in while the blocks qualify and moves in and out past what it did; stops
// before the first block with anything else, and where fewer than 17 bytes are left (33 for
// AVX2's blocks of 32, whose rest goes on by 16). The output never runs ahead of the input.
void decode(const char *&in, const char *end, char *&out);
// The same with the kernel of another level the processor has, for the tests.
void decodeAt(Simd::Level level, const char *&in, const char *end, char *&out);

} // namespace Utf8BlockDecoder
