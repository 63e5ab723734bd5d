#include "TextEncoding.h"

#include "CodePage.h"
#include "Utf8.h"

TextEncoding TextEncoding::detect(std::string_view bytes)
{
    if (bytes.substr(0, mark.size()) == mark)
        return {Kind::Utf8, true};
    if (Utf8::isMultibyteText(bytes.data(), bytes.size()))
        return {Kind::Utf8, false};
    return {};
}

namespace {

// Enough of a file to tell Windows-1251 text, which fails at its first Cyrillic letter, from
// UTF-8, which is then decoded whole and checked as it goes.
constexpr size_t lookAhead = 1 << 16;

} // namespace

FileText TextEncoding::read(std::string_view bytes)
{
    const bool marked = bytes.substr(0, mark.size()) == mark;
    if (!marked) {
        const std::string_view start = bytes.substr(0, lookAhead);
        if (!Utf8::scan(start.data(), Utf8::wholeLength(start.data(), start.size())).wellFormed)
            return {{}, std::string(bytes)};
    }
    const TextEncoding utf8{Kind::Utf8, marked};
    const std::string_view body = utf8.body(bytes);
    CodePage::Decoded decoded = CodePage::decodeUtf8(body);
    // Malformed bytes give one replacement each: a text that shrank held a longer sequence.
    const bool multibyte = size_t(decoded.bytes.size()) < body.size();
    using AsBytes = FileText::AsBytes;
    if (decoded.malformedBytes > 0 || (!marked && !multibyte))
        return {{}, std::string(bytes), marked ? AsBytes::NotUtf8 : AsBytes::No};
    if (decoded.unheldCharacters > 0)
        return {{}, std::string(bytes), AsBytes::Unheld};
    return {utf8, std::move(decoded.bytes)};
}

std::string_view TextEncoding::body(std::string_view bytes) const
{
    return byteOrderMark ? bytes.substr(mark.size()) : bytes;
}

std::string TextEncoding::encode(std::string_view text) const
{
    if (!isUtf8())
        return std::string(text);
    std::string utf8 = CodePage::toUtf8(text);
    return byteOrderMark ? std::string(mark) + utf8 : utf8;
}
