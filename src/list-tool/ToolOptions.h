#pragma once

#include "ListFile.h"
#include "ParallelFor.h"

#include <optional>
#include <string>
#include <vector>

// What the tool's command line asks for, read as getopt_long reads one: "-j4", "-j 4",
// "--jobs=4", "--jobs 4" and a long name's unique beginning ("--enc") alike, short options
// bundled ("-hj4"), options among the files, and after "--" files alone.
struct ToolOptions
{
    enum class Request { Build, Help, Version };

    // The options, or none after the message that names what is wrong (on standard error).
    static std::optional<ToolOptions> parse(const std::vector<std::string> &arguments);

    Request request = Request::Build;
    std::vector<std::string> startLists; // in the order given
    std::vector<std::string> stopLists;  // words neither listed nor counted
    std::optional<std::string> listFile; // none: standard output
    std::vector<std::string> files;      // "-": standard input
    ListFile::Form form;
    bool counts = false;  // a frequency list: each entry's count after it
    bool byCount = false; // its lines by descending count
    bool merge = false;   // the FILEs are counted lists in list order, merged as they are read
    size_t jobs = ParallelFor::processors();
};
