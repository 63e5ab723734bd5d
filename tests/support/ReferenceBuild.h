#pragma once

#include <string>
#include <string_view>
#include <vector>

// "Build List" done the plain way, to check and measure the real one against: every word
// goes through a linear scan of the entries for one that begins with it, then a sorted
// insertion.
namespace ReferenceBuild {

void addWord(std::vector<std::string> &entries, std::string_view word);
void build(std::vector<std::string> &entries, std::string_view text);

} // namespace ReferenceBuild
