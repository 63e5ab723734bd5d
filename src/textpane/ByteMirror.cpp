#include "ByteMirror.h"

#include "CodePage.h"
#include "Utf8.h"

#include <algorithm>
#include <string_view>

ByteMirror::ByteMirror(Range range) : m_range(std::move(range)) {}

void ByteMirror::reset(QByteArray bytes)
{
    m_bytes = std::move(bytes);
    m_insertion.reset();
    m_landmark = {};
}

void ByteMirror::beforeInsert(long position, long length)
{
    m_insertion = Insertion{indexOf(position), position, length};
}

void ByteMirror::beforeDelete(long position, long length)
{
    m_bytes.remove(indexOf(position), charactersIn(position, length));
}

void ByteMirror::takeInInsertion()
{
    if (!m_insertion)
        return;
    const char *inserted = m_range(m_insertion->position, m_insertion->length);
    m_bytes.insert(m_insertion->index,
                   CodePage::fromUtf8(std::string_view(inserted, size_t(m_insertion->length))));
    m_insertion.reset();
}

qsizetype ByteMirror::indexOf(long position)
{
    // Counted from the place of the last edit, which text before it cannot have moved, so a
    // key costs the distance from the last one, not from the start of the text.
    const long from = std::min(position, m_landmark.position);
    const long length = std::max(position, m_landmark.position) - from;
    const qsizetype between = charactersIn(from, length);
    m_landmark = {position, position < m_landmark.position ? m_landmark.index - between
                                                           : m_landmark.index + between};
    return m_landmark.index;
}

qsizetype ByteMirror::charactersIn(long position, long length) const
{
    return qsizetype(Utf8::characterCount(m_range(position, length), size_t(length)));
}
