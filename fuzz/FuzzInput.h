#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A fuzzer's bytes cut into parts at one byte of its choosing: the first byte names the
// separator, the rest is split at each occurrence of it.
inline std::vector<std::string_view> parts(const uint8_t *data, size_t size)
{
    std::vector<std::string_view> pieces;
    if (size == 0)
        return pieces;
    const char separator = char(data[0]);
    std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    for (size_t cut; (cut = rest.find(separator)) != std::string_view::npos;) {
        pieces.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    pieces.push_back(rest);
    return pieces;
}
