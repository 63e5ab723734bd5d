#include "ProcessStamp.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// The 22nd field of /proc/PID/stat; none when there is no such process.
std::optional<unsigned long long> startOf(pid_t pid)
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
    std::string field;
    for (int n = 3; n < 22 && fields >> field; ++n) // fields 3 to 21
        ;
    unsigned long long started = 0;
    if (!(fields >> started))
        return std::nullopt;
    return started;
}

} // namespace

ProcessStamp ProcessStamp::current()
{
    const pid_t pid = ::getpid();
    return {pid, startOf(pid).value_or(0)};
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

bool ProcessStamp::isRunning() const
{
    return startOf(pid) == started;
}
