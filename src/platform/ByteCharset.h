#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

// A single-byte character set beside Windows-1251 (koi8-r, cp866, iso-8859-5, maccyrillic,
// ...), as the C library's iconv knows it: two tables made by iconv once, one from each of
// its 256 bytes into the code page and one back, so that no table of any set stands in the
// sources. A byte whose character the code page lacks becomes a non-letter, and a
// code-page character the set lacks becomes '?'.
class ByteCharset
{
public:
    enum class Refusal {
        Unknown,       // iconv knows no set of that name
        NotSingleByte, // a byte of it can begin a longer sequence (UTF-16, Shift JIS, ...)
    };

    static std::variant<ByteCharset, Refusal> named(const std::string &name);

    char toCodePage(unsigned char byte) const { return m_in[byte]; }
    std::string decoded(std::string_view bytes) const;
    // The same with a zero byte for each byte whose character the code page lacks: a list
    // file's entry may hold no such byte, and none holds a zero byte either.
    std::string decodedMarkingMissing(std::string_view bytes) const;
    std::string encoded(std::string_view codePage) const;

private:
    ByteCharset() = default;

    std::array<char, 256> m_in{};
    std::array<char, 256> m_inOrZero{};
    std::array<char, 256> m_out{};
};
