// Opening a file of arbitrary bytes: the document and its pane hold the file's text, which
// a save writes back byte for byte, or the load fails and leaves them empty.

#include "CVorbalinDoc.h"
#include "CVorbalinView.h"
#include "EditView.h"
#include "ScriptedPrompter.h"

#include <QApplication>

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Setting
{
    Setting()
    {
        doc.addView(&view);
        doc.newDocument();
        file = ::memfd_create("document", MFD_CLOEXEC);
        path = QStringLiteral("/proc/self/fd/%1").arg(file);
    }

    int argc = 1;
    char name[8] = "fuzzer";
    char *argv[2] = {name, nullptr};
    bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application{argc, argv}; // before any widget
    ScriptedPrompter prompter;
    CVorbalinDoc doc;
    CVorbalinView view;
    int file = -1;
    QString path;
};

Setting *setting = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setting = new Setting;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (::ftruncate(setting->file, 0) != 0 ||
        ::pwrite(setting->file, data, size, 0) != ssize_t(size))
        std::abort();
    const bool opened = setting->doc.openDocument(setting->path);
    const bool loadable = !bytes.contains('\0') && bytes.size() <= EditView::capacity;
    const QByteArray &text = setting->doc.text();
    // A UTF-8 file is held as the code page's text: what a save would write is the file.
    const std::string saved =
        setting->doc.encoding().encode(std::string_view(text.constData(), size_t(text.size())));
    const bool held = loadable ? QByteArray::fromStdString(saved) == bytes : text.isEmpty();
    if (opened != loadable || !held || setting->view.textBytes() != text ||
        setting->doc.isModified())
        std::abort();
    setting->prompter.messages.clear();
    return 0;
}
