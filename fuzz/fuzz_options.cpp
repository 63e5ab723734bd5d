// vorbalin-list's command line on arbitrary arguments: it never breaks, and what it reads
// keeps to what was given.

#include "FuzzInput.h"
#include "ToolOptions.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr size_t mostJobs = 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> arguments;
    for (std::string_view part : parts(data, size))
        arguments.emplace_back(part);
    const std::optional<ToolOptions> options = ToolOptions::parse(arguments);
    if (!options)
        return 0;
    for (const std::string &file : options->files) {
        if (file != "-" && std::find(arguments.begin(), arguments.end(), file) == arguments.end())
            std::abort(); // a file nobody named
    }
    if (options->files.empty() || options->jobs < 1 || options->jobs > mostJobs)
        std::abort();
    return 0;
}
