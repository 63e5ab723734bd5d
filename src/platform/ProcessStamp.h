#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// A running process, told apart from a later one that got the same number: its number and
// the moment it started, in the system's clock ticks since boot.
struct ProcessStamp
{
    pid_t pid = 0;
    unsigned long long started = 0;

    static ProcessStamp current();
    static std::optional<ProcessStamp> parse(const std::string &text);

    std::string text() const;
    // Whether this very process still runs.
    bool isRunning() const;
};
