/*
 * Converts between code page bytes and UTF-16 one character at a time, through single-character
 * lookups. Decoding keeps the length, while encoding shrinks a surrogate pair to one byte.
 */
#include "CodePageText.h"

namespace CodePage {

QString toUnicode(std::string_view bytes)
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    // The buffer starts uninitialized, so the loop must write each element.
    QChar *out = text.data();
    for (char c : bytes)
        *out++ = QChar(toUnicode(static_cast<unsigned char>(c)));
    return text;
}

std::string fromUnicode(QStringView text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        const unsigned char byte = fromBmp(c.unicode());
        bytes += byte != 0 ? char(byte) : replacementByte;
    }
    return bytes;
}

} // namespace CodePage
