// Text bytes through the editor's UTF-8 and back, arbitrary UTF-8 into text bytes, and file
// names through their kept form and back.

#include "CodePage.h"
#include "FileName.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (CodePage::fromUtf8(CodePage::toUtf8(bytes)) != bytes)
        std::abort();
    // Never more text bytes than UTF-8 bytes, one for each character or malformed sequence.
    if (CodePage::fromUtf8(bytes).size() > size)
        std::abort();
    const QString name = FileName::fromNative(QByteArrayView(bytes.data(), qsizetype(size)));
    if (FileName::toNative(name) != QByteArray(bytes.data(), qsizetype(size)))
        std::abort();
    // A name is exact where Qt reads it as UTF-8 too.
    if (FileName::isExact(name) != QByteArrayView(bytes.data(), qsizetype(size)).isValidUtf8())
        std::abort();
    return 0;
}
