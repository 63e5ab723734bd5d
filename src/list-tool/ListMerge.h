#pragma once

#include "FileError.h"
#include "ListFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CountedList;

// Counted list files in list order, as -c writes them, merged as they are read: the reduce
// of a count made in parts, on one machine or many. Each file is read a piece at a time and
// holds only the line at the head of the merge, so the memory does not grow with the lists.
// Equal entries, without regard to case, are one with their counts added, spelled as the
// first file that has it spells it: the list -c writes from the same files given as -l.
class ListMerge
{
public:
    // A line of a file that is no entry, or out of the list's order; an entry whose count
    // would pass 64 bits.
    struct BadLineOf
    {
        std::string file;
        BadLine bad;
    };
    struct CountPasses
    {
        std::string entry;
    };
    using Failure = std::variant<FileError, BadLineOf, CountPasses>;
    // The merged list a batch of entries at a time.
    using Sink = std::function<std::optional<FileError>(const CountedList &batch)>;

    ListMerge(std::vector<std::string> files, ListFile::Form form);
    ~ListMerge();

    std::optional<Failure> run(const Sink &sink);

private:
    class Source;

    std::optional<Failure> openAll();
    std::optional<Failure> mergeInto(const Sink &sink);

    std::vector<std::string> m_files;
    ListFile::Form m_form;
    std::vector<std::unique_ptr<Source>> m_sources;
};
