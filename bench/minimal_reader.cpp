// The yardstick of a tool's start-up: a C++ program that reads a file to its end and does
// nothing else.

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

int main(int argc, char *argv[])
{
    constexpr size_t pieceSize = 64 * 1024; // as the tool reads
    const int fd = argc > 1 ? ::open(argv[1], O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    const std::unique_ptr<char[]> buffer(new char[pieceSize]);
    while (::read(fd, buffer.get(), pieceSize) > 0) {
    }
    return 0;
}
