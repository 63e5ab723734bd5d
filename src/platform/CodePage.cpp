/*
 * Converts text between single bytes and UTF-8 and compares it by letter, through lookup tables
 * built once on first use. Three short lists feed the tables: the characters of the upper bytes,
 * the case pairs and the letters in collation order. The rest is derived from them when Tables is
 * constructed. Encoding copies ready-made sequences from the tables. Decoding alternates between a
 * block decoder and a step of one character, which also counts what it has to replace. Comparison
 * looks only at ranks, which is why it ignores case.
 */
#include "CodePage.h"

#include "Utf8.h"
#include "Utf8BlockDecoder.h"

#include <algorithm>
#include <array>
#include <vector>

namespace CodePage {
namespace {

// Characters of the bytes 0x80..0xFF; the bytes below are ASCII.
constexpr std::array<char16_t, 128> upperHalf = {
    0x0402,        0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC,        0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452,        0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    undefinedByte, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0,        0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401,        0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0,        0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451,        0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410,        0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418,        0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420,        0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428,        0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430,        0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438,        0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440,        0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448,        0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// The small letters in collation order; each capital sorts with its small letter.
constexpr std::string_view collatedLetters =
    "abcdefghijklmnopqrstuvwxyz"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xB8\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF" // а..е ё ж..п
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"     // р..я
    // The letters of the other Cyrillic alphabets, after я in Unicode order:
    // ђ ѓ є ѕ і ї ј љ њ ћ ќ ў џ ґ
    "\x90\x83\xBA\xBE\xB3\xBF\xBC\x9A\x9C\x9E\x9D\xA2\x9F\xB4";

// A run of count capitals from upper, with their small letters in the same order from lower:
// {0xC0, 0xE0, 32} pairs 0xC0 with 0xE0 and so on up to 0xDF with 0xFF.
struct CasePairRange
{
    unsigned char upper;
    unsigned char lower;
    int count;
};

// A..Z, А..Я, Ё, Ђ, Ѓ, Љ, Њ, Ќ, Ћ, Џ, Ў, Ј, Ґ, Є, Ѕ, І, Ї with their small letters.
constexpr std::array<CasePairRange, 17> casePairs = {{
    {'A', 'a', 26},
    {0xC0, 0xE0, 32},
    {0xA8, 0xB8, 1},
    {0x80, 0x90, 1},
    {0x81, 0x83, 1},
    {0x8A, 0x9A, 1},
    {0x8C, 0x9C, 1},
    {0x8D, 0x9D, 1},
    {0x8E, 0x9E, 1},
    {0x8F, 0x9F, 1},
    {0xA1, 0xA2, 1},
    {0xA3, 0xBC, 1},
    {0xA5, 0xB4, 1},
    {0xAA, 0xBA, 1},
    {0xBD, 0xBE, 1},
    {0xB2, 0xB3, 1},
    {0xAF, 0xBF, 1},
}};

struct Tables
{
    std::array<char16_t, 256> unicode{};
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> rank{};
    std::vector<unsigned char> fromBmp; // UTF-16 unit -> byte, 0 where the code page lacks it
    std::array<std::array<char, 3>, 256> utf8{};
    std::array<unsigned char, 256> utf8Length{};

    // The order matters: a byte's character must be known before its UTF-8 form, and the case
    // pairs must be complete before the ranks.
    Tables() : fromBmp(0x10000, 0)
    {
        for (int b = 0; b < 256; ++b) {
            unicode[b] = b < 0x80 ? char16_t(b) : upperHalf[b - 0x80];
            // Each byte starts as its own small and capital letter, so digits and signs pass
            // through unchanged; the ranges below overwrite only the letters.
            lower[b] = upper[b] = static_cast<unsigned char>(b);
            // Zero in fromBmp already means that there is no byte, so byte 0 gets no entry of its
            // own; decodeOne tells the two apart by the character.
            if (b != 0)
                fromBmp[unicode[b]] = static_cast<unsigned char>(b);
            encodeUtf8(b);
        }
        for (const CasePairRange &range : casePairs) {
            for (int i = 0; i < range.count; ++i) {
                lower[range.upper + i] = range.lower + i;
                upper[range.lower + i] = range.upper + i;
            }
        }
        fillRanks();
    }

    // Three bytes are enough for any 16-bit character. Byte 0xC0 is U+0410, which takes the middle
    // branch: 0x410 >> 6 is 0x10 and gives 0xD0, the low six bits are 0x10 and give 0x90.
    void encodeUtf8(int byte)
    {
        const char16_t c = unicode[byte];
        std::array<char, 3> &out = utf8[byte];
        if (c < 0x80) {
            out[0] = char(c);
            utf8Length[byte] = 1;
        } else if (c < 0x800) {
            out[0] = char(0xC0 | (c >> 6));
            out[1] = char(0x80 | (c & 0x3F));
            utf8Length[byte] = 2;
        } else {
            out[0] = char(0xE0 | (c >> 12));
            out[1] = char(0x80 | ((c >> 6) & 0x3F));
            out[2] = char(0x80 | (c & 0x3F));
            utf8Length[byte] = 3;
        }
    }

    // Every non-zero byte gets a rank from 1 up. The 73 small letters and their capitals make 146
    // bytes, so the other 109 take ranks 1 to 109 in byte order, "a" and "A" share 110, and the
    // last letter has 182, which still fits a byte.
    void fillRanks()
    {
        std::array<bool, 256> isLetter{};
        for (char letter : collatedLetters) {
            const auto small = static_cast<unsigned char>(letter);
            isLetter[small] = isLetter[upper[small]] = true;
        }
        int next = 1;
        for (int b = 1; b < 256; ++b) {
            if (!isLetter[b])
                rank[b] = next++;
        }
        // The order of collatedLetters alone decides the order of letters. A letter with a case
        // pair but missing from that list would be ranked among the signs, apart from its other
        // case.
        for (char letter : collatedLetters) {
            const auto small = static_cast<unsigned char>(letter);
            rank[small] = rank[upper[small]] = next++;
        }
    }
};

// C++ builds the static once even when several threads come first together; after that it is
// const, so they read it without a lock.
const Tables &tables()
{
    static const Tables instance;
    return instance;
}

} // namespace

char16_t toUnicode(unsigned char byte)
{
    return tables().unicode[byte];
}

// A char16_t cannot index past the 0x10000 entries. The result 0 also stands for the zero
// character itself.
unsigned char fromBmp(char16_t character)
{
    return tables().fromBmp[character];
}

std::string toUtf8(std::string_view bytes)
{
    const Tables &t = tables();
    // Room for the longest case, three bytes for each. The loop copies three bytes whatever the
    // length and advances by the true length, so the surplus is overwritten by the next character
    // or cut off at the end.
    std::string utf8(bytes.size() * 3, '\0');
    char *out = utf8.data();
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const std::array<char, 3> &code = t.utf8[byte];
        out[0] = code[0];
        out[1] = code[1];
        out[2] = code[2];
        out += t.utf8Length[byte];
    }
    utf8.resize(size_t(out - utf8.data()));
    return utf8;
}

namespace {

// The byte for the character that in points at; moves in past it. A malformed sequence,
// and a character outside the code page, become the replacement and are counted.
char decodeOne(const Tables &t, const char *&in, const char *end, Decoded &counts, char replacement)
{
    const Utf8::Sequence sequence = Utf8::next(in, end);
    in += sequence.length;
    if (!sequence.wellFormed) {
        // The count is of bytes, though the whole sequence yields a single replacement.
        counts.malformedBytes += sequence.length;
        return replacement;
    }
    // A character above 0xFFFF would index past the table, so it counts as one without a byte.
    const unsigned char byte = sequence.code > 0xFFFF ? 0 : t.fromBmp[sequence.code];
    if (byte != 0 || sequence.code == 0)
        return char(byte);
    ++counts.unheldCharacters;
    return replacement;
}

} // namespace

Decoded decodeUtf8(std::string_view utf8, char replacement)
{
    Decoded decoded;
    // The text stands at the start of decoded.bytes, so cutting the room to the length of the view
    // leaves just the text.
    decoded.bytes.resize(decodeUtf8(utf8, replacement, decoded).size());
    return decoded;
}

// The view points into decoded.bytes: it holds until the next decode into the same object or
// another change to that string. The string itself may be longer than the text, with remains of
// earlier calls behind it.
std::string_view decodeUtf8(std::string_view utf8, char replacement, Decoded &decoded)
{
    const Tables &t = tables();
    decoded.malformedBytes = 0;
    decoded.unheldCharacters = 0;
    if (decoded.bytes.size() < utf8.size())
        decoded.bytes.resize(utf8.size()); // never more bytes than UTF-8
    char *out = decoded.bytes.data();
    const char *in = utf8.data();
    const char *const end = in + utf8.size();
    const bool blocks = Utf8BlockDecoder::available();
    // The block decoder moves both in and out. What it stops at goes through decodeOne, and then
    // the blocks get another turn; the second test of in is needed because the blocks may have
    // reached the end.
    while (in < end) {
        if (blocks)
            Utf8BlockDecoder::decode(in, end, out);
        if (in < end)
            *out++ = decodeOne(t, in, end, decoded, replacement);
    }
    return std::string_view(decoded.bytes.data(), size_t(out - decoded.bytes.data()));
}

std::string fromUtf8(std::string_view utf8)
{
    return decodeUtf8(utf8).bytes;
}

unsigned char toLower(unsigned char byte)
{
    return tables().lower[byte];
}

unsigned char toUpper(unsigned char byte)
{
    return tables().upper[byte];
}

unsigned char rank(unsigned char byte)
{
    return tables().rank[byte];
}

// For loops over many bytes: one call fetches the table, instead of one for each byte.
const unsigned char *rankTable()
{
    return tables().rank.data();
}

// The first differing rank decides, and where one text begins the other the shorter comes first.
// The size of the result means nothing, only its sign.
int compare(std::string_view a, std::string_view b)
{
    const unsigned char *r = rankTable();
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // A plain char may be signed, and a byte such as 0xE0 would then be a negative index.
        const int d = r[static_cast<unsigned char>(a[i])] - r[static_cast<unsigned char>(b[i])];
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// One byte is one character here, so cutting text by the size of the prefix never splits a letter.
// An empty prefix matches any text.
bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && compare(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace CodePage
