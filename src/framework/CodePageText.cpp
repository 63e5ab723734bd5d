/*
 * Converts between the code page's single bytes and UTF-16, and finds the characters the code page
 * lacks, for which fromBmp gives 0. fromUnicode and unheldIn both step over a surrogate pair as
 * one character, and must go on agreeing for the count to match the replacements.
 */
#include "CodePageText.h"

namespace CodePage {

QString toUnicode(std::string_view bytes)
{
    // One byte makes one QChar, so the loop fills the whole uninitialized string.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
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
        // "a", U+1F600, "b" is four code units and becomes the three bytes "a?b".
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        const unsigned char byte = fromBmp(c.unicode());
        bytes += byte != 0 ? char(byte) : replacementByte;
    }
    return bytes;
}

Unheld unheldIn(QStringView text)
{
    Unheld unheld;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (!pair && fromBmp(c.unicode()) != 0)
            continue;
        if (unheld.count++ == 0)
            unheld.first = text.mid(i, pair ? 2 : 1).toString();
        i += pair ? 1 : 0;
    }
    return unheld;
}

QString codePointOf(QStringView character)
{
    const bool pair = character.size() >= 2 && character[0].isHighSurrogate();
    const char32_t point = character.isEmpty() ? 0
                           : pair              ? QChar::surrogateToUcs4(character[0], character[1])
                                               : character[0].unicode();
    // At least four digits: "A" gives U+0041, a pair may give U+1F600.
    return QStringLiteral("U+%1").arg(uint(point), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace CodePage
