#pragma once

#include <string>
#include <string_view>

// The Windows-1251 code page: how text bytes map to characters, their case pairs and the
// order of the word list. Bytes 1..255 map one to one onto characters, so every non-zero
// byte survives a trip through the editor and back.
namespace CodePage {

// The byte the code page lacks a character for stands for itself as a C1 control.
constexpr unsigned char undefinedByte = 0x98;
constexpr char replacementByte = '?';

char16_t toUnicode(unsigned char byte);
// The code page's byte for a character of the Basic Multilingual Plane; 0 where it has none.
unsigned char fromBmp(char16_t character);

// The bytes as UTF-8, the form the editor holds them in.
std::string toUtf8(std::string_view bytes);
// UTF-8 back to bytes; a character the code page lacks, or a malformed sequence, becomes "?".
std::string fromUtf8(std::string_view utf8);

// UTF-8 as bytes, with what became the replacement counted: the bytes of malformed
// sequences, and the characters the code page lacks.
struct Decoded
{
    std::string bytes;
    size_t malformedBytes = 0;
    size_t unheldCharacters = 0;
};
Decoded decodeUtf8(std::string_view utf8, char replacement = replacementByte);
// The same into the room of bytes kept from the last time, which only grows; the text is
// what it gives, at the start of that room.
std::string_view decodeUtf8(std::string_view utf8, char replacement, Decoded &into);

unsigned char toLower(unsigned char byte);
unsigned char toUpper(unsigned char byte);

// Collation rank: the same for the two letters of a case pair, different for all other
// bytes; non-letters, then Latin, then Cyrillic. Only the zero byte has rank 0.
unsigned char rank(unsigned char byte);
const unsigned char *rankTable();

// Order of the word list, without regard to case: < 0, 0 or > 0.
int compare(std::string_view a, std::string_view b);
// Whether text begins with prefix, without regard to case.
bool startsWith(std::string_view text, std::string_view prefix);

} // namespace CodePage
