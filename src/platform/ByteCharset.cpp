/*
 * Runs iconv only while a set is being made, to fill lookup tables of 256 entries; every later
 * conversion is one array read a byte. named() opens a converter each way and feeds each byte
 * value through both, and the other methods map their input through the finished tables. One byte
 * gives one byte, so a result is as long as its input.
 */
#include "ByteCharset.h"

#include <cerrno>
#include <iconv.h>
#include <memory>

namespace {

constexpr const char *codePage = "WINDOWS-1251";
// Both ways, for a byte without a character on the other side: a non-letter.
constexpr char missing = '?';

struct Closer
{
    void operator()(void *converter) const { ::iconv_close(iconv_t(converter)); }
};
using Converter = std::unique_ptr<void, Closer>;

Converter open(const char *to, const char *from)
{
    const iconv_t converter = ::iconv_open(to, from);
    // iconv_open fails with iconv_t(-1), not null. Turned into null, it fails the test in named()
    // and never reaches iconv_close.
    return Converter(converter == iconv_t(-1) ? nullptr : converter);
}

enum class Outcome { Converted, Missing, Incomplete };

// One byte through the converter, from its initial state.
Outcome convertByte(void *converter, unsigned char byte, char &out)
{
    ::iconv(iconv_t(converter), nullptr, nullptr, nullptr, nullptr);
    char in = char(byte);
    char *from = &in;
    size_t fromLeft = 1;
    char buffer[8];
    char *to = buffer;
    size_t toLeft = sizeof buffer;
    const bool done = ::iconv(iconv_t(converter), &from, &fromLeft, &to, &toLeft) != size_t(-1);
    if (!done && errno == EINVAL)
        return Outcome::Incomplete;
    // A result of no bytes or of several counts as missing too, since a table entry holds exactly
    // one.
    if (!done || to - buffer != 1)
        return Outcome::Missing;
    out = buffer[0];
    return Outcome::Converted;
}

std::string mapped(std::string_view bytes, const std::array<char, 256> &table)
{
    std::string out(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = table[static_cast<unsigned char>(bytes[i])];
    return out;
}

} // namespace

std::variant<ByteCharset, ByteCharset::Refusal> ByteCharset::named(const std::string &name)
{
    const Converter in = open(codePage, name.c_str());
    const Converter out = open(name.c_str(), codePage);
    if (!in || !out)
        return Refusal::Unknown;
    ByteCharset charset;
    for (int byte = 0; byte < 256; ++byte) {
        // For koi8-r, byte 0xC1 is the small Cyrillic a, 0xE0 in the code page: m_in[0xC1] becomes
        // 0xE0, and m_out[0xE0] becomes 0xC1 in its own turn of the loop.
        char &to = charset.m_in[size_t(byte)];
        const Outcome outcome = convertByte(in.get(), static_cast<unsigned char>(byte), to);
        if (outcome == Outcome::Incomplete)
            return Refusal::NotSingleByte;
        if (outcome == Outcome::Missing)
            to = missing;
        charset.m_inOrZero[size_t(byte)] = outcome == Outcome::Missing ? '\0' : to;
        char &back = charset.m_out[size_t(byte)];
        if (convertByte(out.get(), static_cast<unsigned char>(byte), back) != Outcome::Converted)
            back = missing;
    }
    return charset;
}

std::string ByteCharset::decoded(std::string_view bytes) const
{
    return mapped(bytes, m_in);
}

std::string ByteCharset::decodedMarkingMissing(std::string_view bytes) const
{
    return mapped(bytes, m_inOrZero);
}

std::string ByteCharset::encoded(std::string_view codePage) const
{
    return mapped(codePage, m_out);
}
