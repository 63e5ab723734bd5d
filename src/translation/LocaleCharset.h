#pragma once

#include <string>
#include <string_view>

// The programs' messages, UTF-8 inside, as the terminal of the user's locale shows them: in
// the character set of LC_CTYPE (read by nl_langinfo, so setlocale(LC_CTYPE, "") comes
// first), each character it lacks as '?'. UTF-8 and the C locale's ASCII take UTF-8 as it
// is, as the C locale's users' terminals mostly show it.
namespace LocaleCharset {

std::string fromUtf8(std::string_view text);

} // namespace LocaleCharset
