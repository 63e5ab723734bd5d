/*
 * Collects a text's distinct words in one table as the scanner hands them over, then turns them
 * into sorted additions to a list. Each way of finishing first goes through ended, which moves the
 * gathered words out and leaves a fresh builder behind. PrefixFilter then puts those words in
 * order and ListAdmission holds them against the list.
 */
#include "ListBuilder.h"

#include "DistinctWords.h"
#include "ListAdmission.h"
#include "PrefixFilter.h"
#include "WordEntries.h"

#include <utility>

ListBuilder::ListBuilder() : ListBuilder(DistinctWords::processSeed()) {}

ListBuilder::ListBuilder(uint64_t seed) : m_words(std::make_unique<DistinctWords>(seed)) {}

ListBuilder::ListBuilder(WordTally tally)
    : m_words(std::make_unique<DistinctWords>(DistinctWords::processSeed(),
                                              DistinctWords::pageSlots, tally))
{
}

// Defaulted here because unique_ptr needs the whole DistinctWords type to delete it, and the
// header only declares it.
ListBuilder::ListBuilder(ListBuilder &&) noexcept = default;
ListBuilder &ListBuilder::operator=(ListBuilder &&) noexcept = default;
ListBuilder::~ListBuilder() = default;

void ListBuilder::feed(std::string_view piece)
{
    DistinctWords &words = *m_words;
    if (words.counts())
        m_scanner.feed(piece, [&words](std::string_view ranks) { words.addCounted(ranks); });
    else
        m_scanner.feed(piece, [&words](std::string_view ranks) { words.add(ranks); });
}

// Ends the text: the builder is ready for the next one even if this one cannot be put in;
// the slots go before the sort needs their room.
ListBuilder ListBuilder::ended()
{
    // A word still open at the end of the last piece must reach the table before the table is
    // moved out below.
    m_scanner.finish([this](std::string_view ranks) {
        if (m_words->counts())
            m_words->addCounted(ranks);
        else
            m_words->add(ranks);
    });
    const WordTally tally = m_words->counts() ? WordTally::Counted : WordTally::Off;
    // The new builder keeps the tally but takes the process seed, so a caller's seed lasts for one
    // text.
    ListBuilder done = std::exchange(*this, ListBuilder(tally));
    done.m_words->releaseSlots();
    return done;
}

// The words the add rule lets in, in sorted order, as lowercase entries.
WordEntries ListBuilder::finished(const WordEntries &list)
{
    return finished(list, nullptr);
}

WordEntries ListBuilder::finished(const WordEntries &list, const StopWords *stop)
{
    const ListBuilder done = ended();
    std::vector<uint32_t> kept = PrefixFilter::acceptedInOrder(*done.m_words, stop);
    // The admission points to the words and to kept, so both must outlive it.
    ListAdmission admission(list);
    admission.add(*done.m_words, kept);
    return admission.entries(1);
}

ListAdditions ListBuilder::finishedCounted(const WordEntries &list, const StopWords *stop)
{
    const ListBuilder done = ended();
    std::vector<uint32_t> sorted = PrefixFilter::allInOrder(*done.m_words, stop);
    ListAdmission admission(list);
    admission.add(*done.m_words, sorted);
    return admission.countedEntries(1);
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
