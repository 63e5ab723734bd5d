#include "Utf8.h"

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

} // namespace Utf8
