/*
 * Builds reference word lists by brute force. A text is cut into lowercased words, and each is
 * checked against the existing entries and then inserted at its place in code-page order. Plain
 * and counted lists share the cutting but differ in what absorbs a word: an entry that begins with
 * it, or one equal to it without regard to case. Entries are never removed, so the order in which
 * words arrive shapes the plain list.
 */
#include "ReferenceBuild.h"

#include "CodePage.h"
#include "WordLetters.h"

#include <algorithm>
#include <set>

namespace ReferenceBuild {

void addWord(std::vector<std::string> &entries, std::string_view word)
{
    // After "carpet", "car" is dropped; after "car", "carpet" becomes a second entry, since only
    // entries beginning with the new word count.
    for (const std::string &entry : entries) {
        if (CodePage::startsWith(entry, word))
            return;
    }
    auto place = entries.begin();
    while (place != entries.end() && CodePage::compare(*place, word) <= 0)
        ++place;
    entries.insert(place, std::string(word));
}

namespace {

// Each word of the text, lowercased, in text order.
template <typename Add> void forEachWord(std::string_view text, Add add)
{
    std::string word;
    // Takes one step past the end, so a word that touches the end is still added: for "ab" this
    // happens at i = 2.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && IsWordLetter(text[i])) {
            word += lowerLetter(text[i]);
        } else if (!word.empty()) {
            add(word);
            word.clear();
        }
    }
}

} // namespace

WordEntries admitted(const WordEntries &list, const std::vector<std::string> &words)
{
    const auto before = [](std::string_view a, std::string_view b) {
        return CodePage::compare(a, b) < 0;
    };
    std::set<std::string_view, decltype(before)> taken(before);
    for (const std::string &word : words) {
        if (!list.admits(word))
            continue;
        // Relies on the order putting words that begin with this one directly after it, so one
        // lookup replaces the scan.
        const auto next = taken.lower_bound(word);
        if (next == taken.end() || !CodePage::startsWith(*next, word))
            taken.insert(word);
    }
    WordEntries sorted;
    for (std::string_view word : taken)
        sorted.append(word);
    return sorted;
}

void build(std::vector<std::string> &entries, std::string_view text)
{
    forEachWord(text, [&entries](const std::string &word) { addWord(entries, word); });
}

void addCountedWord(std::vector<Counted> &entries, std::string_view word, uint64_t times)
{
    for (Counted &counted : entries) {
        if (CodePage::compare(counted.entry, word) == 0) {
            counted.count += times;
            return;
        }
    }
    auto place = entries.begin();
    while (place != entries.end() && CodePage::compare(place->entry, word) <= 0)
        ++place;
    entries.insert(place, Counted{std::string(word), times});
}

void buildCounted(std::vector<Counted> &entries, std::string_view text)
{
    forEachWord(text, [&entries](const std::string &word) { addCountedWord(entries, word); });
}

CountedList countedList(const std::vector<Counted> &entries)
{
    WordEntries list;
    std::vector<uint64_t> counts;
    for (const Counted &counted : entries) {
        list.append(counted.entry);
        counts.push_back(counted.count);
    }
    return CountedList(std::move(list), std::move(counts));
}

} // namespace ReferenceBuild
