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

std::string_view TextEncoding::body(std::string_view bytes) const
{
    return byteOrderMark ? bytes.substr(mark.size()) : bytes;
}

QByteArray TextEncoding::encode(std::string_view text) const
{
    if (!isUtf8())
        return QByteArray(text.data(), qsizetype(text.size()));
    const QByteArray utf8 = CodePage::toUtf8(text);
    return byteOrderMark ? QByteArray(mark.data(), qsizetype(mark.size())) + utf8 : utf8;
}
