#include "FrameworkText.h"

#include <array>

namespace FrameworkText {
namespace {

// In the order of Id.
constexpr std::array texts = {
    "The file is too large to open.",
    "Failed to open document.",
    "Failed to save document.",
    "Could not start print job.",
    "Failed to create empty document.",
    "Open",
    "Save changes to %1?",
    "Save As",
    "All Files (*.*)",
    "Printing",
    "Printing\n%1\non the\n%2\nPage %3",
    "&Undo",
    "Cu&t",
    "&Copy",
    "&Paste",
    "&Delete",
    "Select &All",
    "Out of memory.",
    "A save that wrote over %1 was interrupted. Its old content is kept in %2.",
};
static_assert(texts.size() == size_t(Id::BackupLeftOver) + 1);

} // namespace

QString text(Id id)
{
    return QString::fromUtf8(texts[size_t(id)]);
}

} // namespace FrameworkText
