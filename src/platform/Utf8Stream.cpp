#include "Utf8Stream.h"

#include "TextEncoding.h"

namespace {

// The carried bytes and the piece, as far as they are whole; what a cut sequence holds is
// carried on to the next piece.
std::string_view wholePart(std::string &carry, std::string &joined, std::string_view piece)
{
    std::string_view data = piece;
    if (!carry.empty()) {
        joined.assign(carry);
        joined.append(piece);
        data = joined;
    }
    const size_t whole = Utf8::wholeLength(data.data(), data.size());
    carry.assign(data.substr(whole));
    return data.substr(0, whole);
}

// The most bytes that continue a sequence after its first.
constexpr size_t longestContinuation = 3;

bool continues(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

Utf8Stream::Utf8Stream(Start start)
    : m_looked(start == Start::InsideFile), m_headOpen(start == Start::InsideFile),
      m_decodeBegun(start == Start::InsideFile)
{
}

void Utf8Stream::join(const Utf8Stream &next)
{
    if (!m_looked) // a first part shorter than the mark: the next one's head may end it
        lookAtStart(next.m_lookHead, next.m_headOpen);
    if (!m_mark && m_scan.wellFormed) {
        // Where the cut fell inside a sequence, its two ends are one sequence again. A part
        // of nothing but bytes that continue it, or of nothing at all, leaves it open for the
        // part after; otherwise it is whole here or not at all.
        const std::string_view seam = wholePart(m_lookCarry, m_lookJoined, next.m_lookHead);
        const Utf8::Scan across = Utf8::scan(seam.data(), seam.size());
        m_scan.wellFormed = across.wellFormed;
        m_scan.multibyte = m_scan.multibyte || across.multibyte;
        if (!next.m_headOpen) {
            m_scan.wellFormed = m_scan.wellFormed && m_lookCarry.empty() && next.m_scan.wellFormed;
            m_scan.multibyte = m_scan.multibyte || next.m_scan.multibyte;
            m_lookCarry = next.m_lookCarry;
        }
    }
    m_malformed += next.m_malformed;
}

void Utf8Stream::lookAtStart(std::string_view bytes, bool moreMayFollow)
{
    const std::string_view mark = TextEncoding::mark;
    m_start.append(bytes.substr(0, mark.size() - m_start.size()));
    m_mark = m_start == mark;
    m_looked = m_start.size() == mark.size() || mark.substr(0, m_start.size()) != m_start ||
               !moreMayFollow;
}

std::string_view Utf8Stream::takeHead(std::string_view piece)
{
    size_t taken = 0;
    while (m_headOpen && taken < piece.size() && continues(piece[taken]) &&
           m_lookHead.size() < longestContinuation)
        m_lookHead += piece[taken++];
    if (taken < piece.size() || m_lookHead.size() == longestContinuation)
        m_headOpen = false;
    return piece.substr(taken);
}

void Utf8Stream::look(std::string_view piece)
{
    if (!m_looked) // a first piece may be shorter than the mark, as a pipe gives them
        lookAtStart(piece, true);
    if (m_headOpen)
        piece = takeHead(piece);
    if (m_mark || !m_scan.wellFormed)
        return; // decided
    const std::string_view whole = wholePart(m_lookCarry, m_lookJoined, piece);
    const Utf8::Scan found = Utf8::scan(whole.data(), whole.size());
    m_scan.wellFormed = found.wellFormed;
    m_scan.multibyte = m_scan.multibyte || found.multibyte;
}

bool Utf8Stream::looksLikeUtf8() const
{
    // A sequence cut at the very end is malformed.
    return m_mark || (m_scan.wellFormed && m_scan.multibyte && m_lookCarry.empty());
}

std::string_view Utf8Stream::decoded(std::string_view whole, char replacement)
{
    const std::string_view text = CodePage::decodeUtf8(whole, replacement, m_decoded);
    m_malformed += m_decoded.malformedBytes;
    return text;
}

std::string_view Utf8Stream::decode(std::string_view piece, char replacement)
{
    std::string_view whole = wholePart(m_carry, m_joined, piece);
    if (!m_decodeBegun && !whole.empty()) {
        m_decodeBegun = true;
        if (whole.substr(0, TextEncoding::mark.size()) == TextEncoding::mark)
            whole.remove_prefix(TextEncoding::mark.size());
    }
    return decoded(whole, replacement);
}

std::string_view Utf8Stream::finish(char replacement)
{
    const std::string cut = std::move(m_carry);
    m_carry.clear();
    return decoded(cut, replacement);
}
