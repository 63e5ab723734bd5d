/*
 * Turns the command line into a ToolOptions, driven by one table of options. Reader::read walks
 * the arguments, keeps files aside and sends the rest to readLong or readShort, which find the
 * table row and the value. Both end in Reader::take, which checks the value against the row and
 * then calls the row's function to store it. Whoever finds a fault says the message and returns
 * false or an empty optional; the callers above only pass that on, so a fault is told once and
 * ends the reading.
 */
#include "ToolOptions.h"

#include "ByteCharset.h"
#include "FilePath.h"
#include "ToolText.h"
#include "TranslatableText.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <variant>

namespace {

using Arguments = std::vector<std::string>;

// More threads than this gain nothing on any machine it runs on, and each costs its buffers.
constexpr size_t maxJobs = 1024;
constexpr std::string_view windows1251Names[] = {"cp1251"};
constexpr std::string_view utf8Names[] = {"utf-8", "utf8"};
constexpr std::string_view endOfOptions = "--";
constexpr std::string_view longStart = "--";
constexpr char shortStart = '-';
constexpr char valueStart = '=';
constexpr std::string_view standardStream = "-";

using ToolText::said;

template <size_t n> bool isOneOf(std::string_view word, const std::string_view (&words)[n])
{
    return std::find(words, words + n, word) != words + n;
}

bool takeEncoding(const std::string &value, ToolOptions &options)
{
    // A lower-case copy for the two built-in sets, so "UTF-8" and "CP1251" match; the lookup and
    // the message further down get the value as it was typed.
    std::string name = value;
    for (char &c : name)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; // the names are ASCII
    if (isOneOf(name, windows1251Names)) {
        options.form.encoding = TextEncoding::Kind::Windows1251;
        return true;
    }
    if (isOneOf(name, utf8Names)) {
        options.form.encoding = TextEncoding::Kind::Utf8;
        return true;
    }
    // Any other single-byte set, by the name iconv knows it by.
    auto charset = ByteCharset::named(value);
    if (auto *found = std::get_if<ByteCharset>(&charset)) {
        // Only the charset is set here and only the encoding above. The two cannot both come from
        // the command line because the table lets this option be given once.
        options.form.charset = std::make_shared<const ByteCharset>(*found);
        return true;
    }
    const bool unknown = std::get<ByteCharset::Refusal>(charset) == ByteCharset::Refusal::Unknown;
    ToolText::say(said(unknown ? QT_TRANSLATE_NOOP("ListTool", "unknown encoding %1")
                               : QT_TRANSLATE_NOOP("ListTool", "%1 is not a single-byte encoding"),
                       {FilePath::display(value)}));
    return false;
}

bool takeJobs(const std::string &value, ToolOptions &options)
{
    size_t jobs = 0;
    const char *const end = value.data() + value.size();
    // from_chars skips no spaces and takes no sign, and it stops at the first character that is no
    // digit: "4x" leaves stop before end and is refused, as are " 4", "+4", "0" and "1025". A
    // number too large for size_t comes back as an error.
    const auto [stop, error] = std::from_chars(value.data(), end, jobs);
    if (error != std::errc() || stop != end || jobs < 1 || jobs > maxJobs) {
        ToolText::say(said(QT_TRANSLATE_NOOP("ListTool", "invalid number of jobs %1 (1 to %2)"),
                           {FilePath::display(value), std::to_string(maxJobs)}));
        return false;
    }
    options.jobs = jobs;
    return true;
}

bool takeStartList(const std::string &value, ToolOptions &options)
{
    options.startLists.push_back(value);
    return true;
}

bool takeStopList(const std::string &value, ToolOptions &options)
{
    options.stopLists.push_back(value);
    return true;
}

bool takeListFile(const std::string &value, ToolOptions &options)
{
    options.listFile = value;
    return true;
}

bool takeLineFeeds(const std::string &, ToolOptions &options)
{
    options.form.lineFeeds = true;
    return true;
}

bool takeCounts(const std::string &, ToolOptions &options)
{
    options.counts = true;
    return true;
}

// A report of the counts: it implies them.
bool takeByCount(const std::string &, ToolOptions &options)
{
    options.counts = true;
    options.byCount = true;
    return true;
}

// Counted lists merged: a count too.
bool takeMerge(const std::string &, ToolOptions &options)
{
    // Since this sets counts itself, the check in Reader::read does not test counts, and -c beside
    // --merge is accepted.
    options.counts = true;
    options.merge = true;
    return true;
}

bool takeHelp(const std::string &, ToolOptions &options)
{
    // Reading goes on after this: a later bad option still fails the whole command line, and of
    // --help and --version the last one given wins.
    options.request = ToolOptions::Request::Help;
    return true;
}

bool takeVersion(const std::string &, ToolOptions &options)
{
    options.request = ToolOptions::Request::Version;
    return true;
}

struct Option
{
    char shortName;            // '\0': none
    std::string_view longName; // empty: none
    // None: the function gets an empty string. Any: a value that is not empty. FileName: the same,
    // and "-" is refused too.
    enum Value { None, Any, FileName } value;
    bool once; // given twice, the second would be lost
    // Called after the checks in Reader::take; false means that the function has already said why.
    bool (*take)(const std::string &value, ToolOptions &options);
};

// clang-format off
constexpr Option optionTable[] = {
    {'e',  "encoding", Option::Any,      true,  takeEncoding},
    {'j',  "jobs",     Option::Any,      false, takeJobs},
    {'l',  "",         Option::FileName, false, takeStartList},
    {'x',  "exclude",  Option::FileName, false, takeStopList},
    {'o',  "",         Option::FileName, true,  takeListFile},
    {'c',  "counts",   Option::None,     false, takeCounts},
    {'\0', "by-count", Option::None,     false, takeByCount},
    {'\0', "lf",       Option::None,     false, takeLineFeeds},
    {'\0', "merge",    Option::None,     false, takeMerge},
    {'h',  "help",     Option::None,     false, takeHelp},
    {'\0', "version",  Option::None,     false, takeVersion},
};
// clang-format on

// The options of the table, each with whether it has been given yet.
class Reader
{
public:
    explicit Reader(const Arguments &arguments) : m_arguments(arguments) {}

    std::optional<ToolOptions> read();

private:
    bool readLong(std::string_view argument);
    bool readShort(std::string_view argument);
    std::optional<std::string> nextValue(const std::string &shown);
    bool take(const Option &option, const std::string &shown, std::optional<std::string> value);
    const Option *longNamed(std::string_view name) const;

    // Held by reference: the arguments must outlive the Reader.
    const Arguments &m_arguments;
    // The first argument not yet consumed. read and nextValue both advance it, so an argument
    // taken as a value is not seen again as a file or an option.
    size_t m_next = 0;
    ToolOptions m_options;
    // One flag for each row of optionTable, in the same order.
    bool m_given[std::size(optionTable)] = {};
};

std::optional<ToolOptions> Reader::read()
{
    bool optionsEnded = false;
    while (m_next < m_arguments.size()) {
        const std::string &argument = m_arguments[m_next++];
        // The test for an empty argument must stand before front(), which is undefined on an empty
        // string.
        const bool isFile = optionsEnded || argument == standardStream || argument.empty() ||
                            argument.front() != shortStart;
        // "--" alone has to be caught before the long options: there its empty name would begin
        // several names and be told as unknown.
        if (isFile)
            m_options.files.push_back(argument);
        else if (argument == endOfOptions)
            optionsEnded = true;
        else if (argument.compare(0, longStart.size(), longStart) == 0 ? !readLong(argument)
                                                                       : !readShort(argument))
            return std::nullopt;
    }
    // A merge streams lists as they are: it builds nothing to start from, stop or reorder.
    if (m_options.merge &&
        (m_options.byCount || !m_options.startLists.empty() || !m_options.stopLists.empty())) {
        // Tested after the last argument, so the order in which the options were given makes no
        // difference.
        ToolText::say(
            said(QT_TRANSLATE_NOOP("ListTool", "--merge goes with none of -l, -x and --by-count")));
        return std::nullopt;
    }
    if (m_options.files.empty()) // a filter of its standard input, as sort and wc are
        m_options.files.emplace_back(standardStream);
    return m_options;
}

// The option of that name, or the one it is the beginning of; none where it begins several.
const Option *Reader::longNamed(std::string_view name) const
{
    const Option *found = nullptr;
    for (const Option &option : optionTable) {
        if (option.longName.empty() || option.longName.substr(0, name.size()) != name)
            continue;
        // A full name wins at once, even if it also begins another. Otherwise "ex" finds exclude,
        // while "e" begins both encoding and exclude and finds none.
        if (option.longName.size() == name.size())
            return &option;
        if (found != nullptr)
            return nullptr;
        found = &option;
    }
    return found;
}

bool Reader::readLong(std::string_view argument)
{
    const size_t equals = argument.find(valueStart);
    // For "--jobs=4" equals is 6 and the name is 4 characters long. Without '=' equals is npos,
    // the length stays huge and substr cuts it at the end of the argument.
    const std::string_view name = argument.substr(longStart.size(), equals - longStart.size());
    const Option *option = longNamed(name);
    if (option == nullptr) {
        ToolText::say(said(QT_TRANSLATE_NOOP("ListTool", "unknown option %1"),
                           {FilePath::display(argument.substr(0, equals))}));
        return false;
    }
    // Messages show the full name, even where "--enc" was typed.
    const std::string shown = std::string(longStart) + std::string(option->longName);
    // The empty string is a present value; only nextValue can give an absent one. It takes the
    // next argument whatever it looks like, so "--jobs --lf" tries "--lf" as the number.
    if (equals == std::string_view::npos)
        return take(*option, shown, option->value == Option::None ? "" : nextValue(shown));
    if (option->value == Option::None) {
        ToolText::say(said(QT_TRANSLATE_NOOP("ListTool", "option %1 takes no value"), {shown}));
        return false;
    }
    // Split at the first '=' only: "--exclude=a=b" gives "a=b".
    return take(*option, shown, std::string(argument.substr(equals + 1)));
}

bool Reader::readShort(std::string_view argument)
{
    // Goes through a bundle until an option takes a value: in "-hj4" h is taken alone, then j gets
    // "4". "-j=4" gives j the value "=4", which takeJobs refuses.
    for (size_t at = 1; at < argument.size(); ++at) {
        const std::string shown = {shortStart, argument[at]};
        // Rows without a short name hold '\0', which no argument from argv can contain, so they do
        // not match.
        const auto option =
            std::find_if(std::begin(optionTable), std::end(optionTable),
                         [&](const Option &o) { return o.shortName == argument[at]; });
        if (option == std::end(optionTable)) {
            ToolText::say(said(QT_TRANSLATE_NOOP("ListTool", "unknown option %1"),
                               {FilePath::display(shown)}));
            return false;
        }
        if (option->value == Option::None) {
            if (!take(*option, shown, ""))
                return false;
            continue;
        }
        // The rest of the argument is the value, or else the next argument is.
        const std::string_view rest = argument.substr(at + 1);
        return take(*option, shown, rest.empty() ? nextValue(shown) : std::string(rest));
    }
    return true;
}

std::optional<std::string> Reader::nextValue(const std::string &shown)
{
    if (m_next < m_arguments.size())
        return m_arguments[m_next++];
    ToolText::say(said(QT_TRANSLATE_NOOP("ListTool", "option %1 requires a value"), {shown}));
    return std::nullopt;
}

bool Reader::take(const Option &option, const std::string &shown, std::optional<std::string> value)
{
    // No value means that nextValue has already said so.
    if (!value)
        return false;
    if (option.value != Option::None && value->empty()) {
        ToolText::say(
            said(QT_TRANSLATE_NOOP("ListTool", "option %1 requires a value that is not empty"),
                 {shown}));
        return false;
    }
    if (option.value == Option::FileName && *value == standardStream) {
        ToolText::say(
            said(QT_TRANSLATE_NOOP("ListTool",
                                   "option %1 requires a file, not standard input or output"),
                 {shown}));
        return false;
    }
    // The index comes from the row's address, so option must refer to an element of optionTable
    // itself, not to a copy. Short and long forms share the row: "-e utf8 --encoding=cp1251"
    // counts as given twice.
    bool &given = m_given[size_t(&option - optionTable)];
    if (option.once && given) {
        ToolText::say(
            said(QT_TRANSLATE_NOOP("ListTool", "option %1 may be given only once"), {shown}));
        return false;
    }
    given = true;
    return option.take(*value, m_options);
}

} // namespace

std::optional<ToolOptions> ToolOptions::parse(const Arguments &arguments)
{
    return Reader(arguments).read();
}
