#pragma once

#include <string>
#include <vector>

// vorbalin-list [-l LISTFILE] [-o LISTFILE] FILE...: one word list built from the files in order,
// as "Build List" once for each file would build it, written as a list file.
class ListTool
{
public:
    enum ExitStatus { Success = 0, Failure = 1, Usage = 2 };

    // The arguments after the program's name; gives the exit status.
    static int run(const std::vector<std::string> &arguments);
};
