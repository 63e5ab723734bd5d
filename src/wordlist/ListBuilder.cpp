#include "ListBuilder.h"

#include "DistinctWords.h"
#include "ListAdmission.h"
#include "PrefixFilter.h"
#include "WordEntries.h"

#include <utility>

ListBuilder::ListBuilder() : ListBuilder(DistinctWords::processSeed()) {}

ListBuilder::ListBuilder(uint64_t seed) : m_words(std::make_unique<DistinctWords>(seed)) {}

ListBuilder::ListBuilder(ListBuilder &&) noexcept = default;
ListBuilder &ListBuilder::operator=(ListBuilder &&) noexcept = default;
ListBuilder::~ListBuilder() = default;

void ListBuilder::feed(std::string_view piece)
{
    DistinctWords &words = *m_words;
    m_scanner.feed(piece, [&words](std::string_view ranks) { words.add(ranks); });
}

// The words the add rule lets in, in sorted order, as lowercase entries.
WordEntries ListBuilder::admitted(const WordEntries &list) const
{
    std::vector<uint32_t> kept = PrefixFilter::acceptedInOrder(*m_words);
    ListAdmission admission(list);
    admission.add(*m_words, kept);
    return admission.entries(1);
}

// Ends the text and gives the entries it adds to the list.
WordEntries ListBuilder::finished(const WordEntries &list)
{
    m_scanner.finish([this](std::string_view ranks) { m_words->add(ranks); });
    // The builder is ready for the next text even if this one cannot be put in; the slots go
    // before the sort needs its room.
    ListBuilder done = std::exchange(*this, ListBuilder());
    done.m_words->releaseSlots();
    return done.admitted(list);
}

void ListBuilder::finish(WordEntries &list)
{
    list.merge(finished(list));
}

void ListBuilder::build(WordEntries &list, std::string_view text)
{
    ListBuilder builder;
    builder.feed(text);
    builder.finish(list);
}
