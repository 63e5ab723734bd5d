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
    // "PID-START", how the process's files in the state folders begin; and back from the
    // start of such a name, up to a dot or its end.
    std::string name() const;
    static std::optional<ProcessStamp> fromName(const std::string &name);
    // Whether this very process still runs.
    bool isRunning() const;
};
