#include "ProcessStamp.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// What /proc/PID/stat says of a process: whether it still runs, and when it started.
struct ProcessState
{
    bool ended = false;
    unsigned long long started = 0;
};

// A killed process its parent has not reaped yet keeps its entry: a zombie (Z) or one being
// taken away (X) has ended all the same.
bool hasEnded(const std::string &state)
{
    return state == "Z" || state == "X";
}

// The 3rd and the 22nd field; none when there is no such process.
std::optional<ProcessState> stateOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return std::nullopt;
    // The name in parentheses may hold spaces and parentheses: the fields follow the last.
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string state;
    fields >> state;
    std::string field;
    for (int n = 4; n < 22 && fields >> field; ++n) // fields 4 to 21
        ;
    ProcessState found;
    found.ended = hasEnded(state);
    if (!(fields >> found.started))
        return std::nullopt;
    return found;
}

} // namespace

ProcessStamp ProcessStamp::current()
{
    const pid_t pid = ::getpid();
    const std::optional<ProcessState> state = stateOf(pid);
    return {pid, state ? state->started : 0};
}

std::optional<ProcessStamp> ProcessStamp::parse(const std::string &text)
{
    ProcessStamp stamp;
    char end = 0;
    if (std::sscanf(text.c_str(), "%d %llu%c", &stamp.pid, &stamp.started, &end) != 2 ||
        stamp.pid <= 0)
        return std::nullopt;
    return stamp;
}

std::string ProcessStamp::text() const
{
    return std::to_string(pid) + ' ' + std::to_string(started);
}

std::string ProcessStamp::name() const
{
    return std::to_string(pid) + '-' + std::to_string(started);
}

std::optional<ProcessStamp> ProcessStamp::fromName(const std::string &name)
{
    std::string text = name.substr(0, name.find('.'));
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    text[dash] = ' ';
    return parse(text);
}

bool ProcessStamp::isRunning() const
{
    const std::optional<ProcessState> state = stateOf(pid);
    return state && !state->ended && state->started == started;
}
