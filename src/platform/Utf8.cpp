#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace Utf8 {
namespace {

struct Lead
{
    size_t length;     // of the whole sequence
    unsigned char low; // the range the second byte must be in
    unsigned char high;
    unsigned char payload; // the bits of the lead that belong to the character
};

// The well-formed sequences by their lead byte; a length of 0 marks a byte no sequence
// begins with.
Lead leadOf(unsigned char byte)
{
    if (byte < 0xC2)
        return {0, 0, 0, 0};
    if (byte < 0xE0)
        return {2, 0x80, 0xBF, 0x1F};
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF, 0x0F};
    if (byte == 0xED)
        return {3, 0x80, 0x9F, 0x0F};
    if (byte < 0xF0)
        return {3, 0x80, 0xBF, 0x0F};
    if (byte == 0xF0)
        return {4, 0x90, 0xBF, 0x07};
    if (byte < 0xF4)
        return {4, 0x80, 0xBF, 0x07};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F, 0x07};
    return {0, 0, 0, 0};
}

} // namespace

Sequence next(const char *in, const char *end)
{
    const auto lead = static_cast<unsigned char>(in[0]);
    if (lead < 0x80)
        return {lead, 1, true};
    const Lead form = leadOf(lead);
    if (form.length == 0)
        return {0, 1, false};
    char32_t code = lead & form.payload;
    size_t taken = 1;
    for (; taken < form.length; ++taken) {
        if (in + taken == end)
            return {0, taken, false};
        const auto byte = static_cast<unsigned char>(in[taken]);
        const unsigned char low = taken == 1 ? form.low : 0x80;
        const unsigned char high = taken == 1 ? form.high : 0xBF;
        if (byte < low || byte > high)
            return {0, taken, false};
        code = (code << 6) | (byte & 0x3F);
    }
    return {code, taken, true};
}

size_t characterCount(const char *text, size_t length)
{
    // Eight bytes at a time: a continuation byte is 10xxxxxx. Each byte of the sums counts
    // at most 255 words; then pairs of them are added into 16 bits and those summed up.
    constexpr uint64_t high = 0x8080808080808080u;
    constexpr uint64_t evenBytes = 0x00FF00FF00FF00FFu;
    constexpr uint64_t ones16 = 0x0001000100010001u;
    size_t continuations = 0;
    size_t at = 0;
    while (length - at >= 8) {
        uint64_t sums = 0;
        for (int words = 0; words < 255 && length - at >= 8; ++words, at += 8) {
            uint64_t word;
            std::memcpy(&word, text + at, 8);
            sums += ((word & ~(word << 1)) & high) >> 7;
        }
        const uint64_t pairs = (sums & evenBytes) + ((sums >> 8) & evenBytes);
        continuations += size_t((pairs * ones16) >> 48);
    }
    for (; at < length; ++at)
        continuations += (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    return length - continuations;
}

Scan scan(const char *text, size_t length)
{
    constexpr uint64_t high = 0x8080808080808080u;
    const char *in = text;
    const char *const end = text + length;
    Scan found;
    while (in < end) {
        // Runs of ASCII, eight bytes at a time.
        uint64_t word;
        if (end - in >= 8 && (std::memcpy(&word, in, 8), (word & high) == 0)) {
            in += 8;
            continue;
        }
        const Sequence sequence = next(in, end);
        if (!sequence.wellFormed)
            return {false, found.multibyte};
        found.multibyte = found.multibyte || sequence.length > 1;
        in += sequence.length;
    }
    return found;
}

bool isMultibyteText(const char *text, size_t length)
{
    const Scan found = scan(text, length);
    return found.wellFormed && found.multibyte;
}

size_t wholeLength(const char *text, size_t length)
{
    // A sequence is at most four bytes: only the last three can begin one that is cut.
    for (size_t back = 1; back <= 3 && back <= length; ++back) {
        const auto byte = static_cast<unsigned char>(text[length - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation: its lead stands further back
        const size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > back ? length - back : length;
    }
    return length;
}

} // namespace Utf8
