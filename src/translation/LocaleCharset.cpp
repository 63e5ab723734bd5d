#include "LocaleCharset.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>

namespace LocaleCharset {
namespace {

// The names nl_langinfo gives the character sets that take UTF-8 unchanged.
constexpr std::string_view passing[] = {"UTF-8", "ANSI_X3.4-1968"};
constexpr char missing = '?';
// Room for the converted text: no character set takes more than four bytes for one of
// UTF-8's, and a stateful one a few more to shift back at the end.
constexpr size_t growth = 4;
constexpr size_t shiftRoom = 16;

// The bytes of the character that begins with this one; a stray byte stands alone. The
// messages are well-formed UTF-8 (a file name's other bytes are shown as \xNN).
size_t sequenceLength(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

bool passesUtf8(std::string_view charset)
{
    for (const std::string_view name : passing) {
        if (charset == name)
            return true;
    }
    return false;
}

// The whole text through the converter, a '?' for each character it cannot convert.
std::string converted(iconv_t converter, std::string_view text)
{
    std::string out(text.size() * growth + shiftRoom, '\0');
    char *in = const_cast<char *>(text.data()); // iconv's type; it does not write there
    size_t inLeft = text.size();
    char *to = out.data();
    size_t toLeft = out.size();
    while (inLeft > 0) {
        if (::iconv(converter, &in, &inLeft, &to, &toLeft) != size_t(-1))
            break;
        if (errno == E2BIG || toLeft == 0)
            break; // cannot happen with the room given; what fits is kept
        *to++ = missing;
        --toLeft;
        const size_t skipped =
            errno == EILSEQ ? std::min(sequenceLength(static_cast<unsigned char>(*in)), inLeft)
                            : inLeft;
        in += skipped;
        inLeft -= skipped;
    }
    ::iconv(converter, nullptr, nullptr, &to, &toLeft);
    out.resize(out.size() - toLeft);
    return out;
}

} // namespace

std::string fromUtf8(std::string_view text)
{
    const char *charset = ::nl_langinfo(CODESET);
    if (text.empty() || passesUtf8(charset))
        return std::string(text);
    const iconv_t converter = ::iconv_open(charset, "UTF-8");
    if (converter == iconv_t(-1))
        return std::string(text);
    std::string out = converted(converter, text);
    ::iconv_close(converter);
    return out;
}

} // namespace LocaleCharset
