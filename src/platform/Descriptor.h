/*
 * Gives a file descriptor a single owner: moving hands it over and copying is ruled out.
 */
#pragma once

#include "SystemIo.h"

#include <utility>

// An open file of the system's, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            SystemIo::close(m_fd);
    }
    // The source is left with -1, so its destructor closes nothing.
    Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        // The descriptor held until now goes to other, whose destructor closes it.
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int get() const { return m_fd; }

private:
    int m_fd;
};
