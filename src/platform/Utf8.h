#pragma once

#include <cstddef>

// Reading UTF-8 strictly: overlong forms, surrogates, code points past U+10FFFF and cut-off
// sequences are malformed.
namespace Utf8 {

struct Sequence
{
    char32_t code; // the character; meaningless when malformed
    size_t length; // bytes taken: at least 1, and no byte that could begin the next one
    bool wellFormed;
};

// The sequence that begins at in; in < end.
Sequence next(const char *in, const char *end);

// How many characters well-formed UTF-8 holds: its bytes less those that continue one.
size_t characterCount(const char *text, size_t length);

// What a look through a text found: whether it is well-formed UTF-8 throughout (a scan stops
// at the first malformed sequence), and whether it holds a sequence of more than one byte.
struct Scan
{
    bool wellFormed = true;
    bool multibyte = false;
};
Scan scan(const char *text, size_t length);

// Whether the text is well-formed UTF-8 throughout and holds a sequence of more than one
// byte: what tells a UTF-8 file from one in a single-byte code page.
bool isMultibyteText(const char *text, size_t length);

// Where a text cut at its end stops being whole: before a sequence the end cuts short, or at
// the end.
size_t wholeLength(const char *text, size_t length);

} // namespace Utf8
