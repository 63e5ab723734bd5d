/*
 * Carries a document through starting, loading and saving, and keeps its path, title, changed flag
 * and views in step. Loading and storing both go through an Archive handed to the derived class's
 * Serialize, and each risky step runs inside failureOf, which turns exceptions into a value that
 * can be told to the user. The path, title and changed flag take their final values only after a
 * step has succeeded; then fileUsed is emitted. Save falls back to asking for a name, and both
 * ways end in saveTo.
 */
#include "Document.h"

#include "Archive.h"
#include "ArchiveException.h"
#include "CommandIds.h"
#include "FileErrorText.h"
#include "FileName.h"
#include "FrameworkText.h"
#include "Prompter.h"
#include "SaveFileWriter.h"
#include "View.h"
#include "WaitCursor.h"

#include <algorithm>
#include <new>
#include <optional>
#include <type_traits>

namespace {

// The title keeps only what precedes any of these when it proposes a file name.
const QString nameStoppers = QStringLiteral(" #%;/\\");

void tell(const QString &message)
{
    Prompter::current().message(message, Prompter::Icon::Exclamation);
}

// Only for the File kind is fileError() dereferenced; a Generic failure, which includes running
// out of memory, gets the caller's own text.
QString messageFor(const ArchiveException &failure, FrameworkText::Id otherwise)
{
    using Kind = ArchiveException::Kind;
    switch (failure.kind()) {
    case Kind::File:
        return FileErrorText::message(*failure.fileError());
    case Kind::TooLarge:
        return FrameworkText::text(FrameworkText::Id::FileTooLarge);
    case Kind::Generic:
        break;
    }
    return FrameworkText::text(otherwise);
}

// Runs a step of loading or storing: how it failed, running out of memory included. A step
// may also return its failure.
template <class Step> std::optional<ArchiveException> failureOf(Step step)
{
    // Exceptions of other types are not caught here and pass on to the caller.
    try {
        if constexpr (std::is_void_v<decltype(step())>) {
            step();
            return std::nullopt;
        } else {
            return step();
        }
    } catch (const ArchiveException &failure) {
        return failure;
    } catch (const std::bad_alloc &) {
        return ArchiveException(ArchiveException::Kind::Generic);
    }
}

} // namespace

// m_title copies from m_strings, not from the parameter, which has been moved from by then; this
// relies on m_strings being declared before m_title.
Document::Document(Strings strings) : m_strings(std::move(strings)), m_title(m_strings.untitled)
{
    addCommand({ID_FILE_SAVE, {}, [this] { save(); }});
}

Document::~Document()
{
    // The views are not owned here and may outlive the document, so their pointers back to it are
    // cleared.
    for (View *view : m_views)
        view->m_document = nullptr;
}

void Document::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}

void Document::setModified(bool modified)
{
    m_modified = modified;
    emit modifiedSet(modified);
}

void Document::addView(View *view)
{
    // A view belongs to one document at a time. Adding one that is already here moves it to the
    // end instead of listing it twice.
    if (view->m_document != nullptr)
        view->m_document->removeView(view);
    view->m_document = this;
    m_views.push_back(view);
}

void Document::removeView(View *view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    view->m_document = nullptr;
}

bool Document::isCurrentFile(const QString &fileName) const
{
    return FileName::same(m_pathName, fileName);
}

bool Document::OnNewDocument()
{
    // With no path, the next save() has to ask for a name.
    m_pathName.clear();
    setModified(false);
    return true;
}

bool Document::newDocument()
{
    setTitle(m_strings.untitled);
    if (!OnNewDocument())
        return false;
    sendInitialUpdate();
    return true;
}

bool Document::openDocument(const QString &fileName)
{
    const QString path = FileName::full(fileName);
    std::optional<Archive> archive;
    if (const auto failure = failureOf([&] { archive.emplace(Archive::loading(path)); })) {
        tell(messageFor(*failure, FrameworkText::Id::FailedToOpenDocument));
        return false; // the file never opened: the document is as it was
    }
    // Until the text is in, the document holds neither the old text nor the new one.
    setModified(true);
    // The wait cursor lives only inside the step, so it is gone before a failure message appears.
    if (const auto failure = failureOf([&] {
            WaitCursor wait;
            Serialize(*archive);
        })) {
        startAnewAfter(*failure);
        return false;
    }
    // The flag, path and title are settled before anyone is told, so listeners and views already
    // see the new document's state.
    setModified(false);
    setPathName(path);
    emit fileUsed(path);
    sendInitialUpdate();
    OnDocumentOpened();
    return true;
}

void Document::startAnewAfter(const ArchiveException &failure)
{
    // The message comes first, while the document still counts as modified; OnNewDocument then
    // clears the path and the flag.
    tell(messageFor(failure, FrameworkText::Id::FailedToOpenDocument));
    setTitle(m_strings.untitled);
    OnNewDocument();
}

bool Document::save()
{
    // An untitled document, or one whose file cannot be written, goes to the name dialog instead.
    if (!m_pathName.isEmpty() && FileName::isWritableFile(m_pathName))
        return saveTo(m_pathName);
    return saveAs();
}

QString Document::askFileName(Prompter::FileDialog::Mode mode) const
{
    const bool saving = mode == Prompter::FileDialog::Mode::Save;
    // The last entry is the extension without its dot: ".txt" gives "txt".
    return Prompter::current().fileName(
        {mode,
         FrameworkText::text(saving ? FrameworkText::Id::SaveAsTitle
                                    : FrameworkText::Id::OpenTitle),
         saving ? proposedName() : QString(),
         {m_strings.filterName, FrameworkText::text(FrameworkText::Id::AllFilesFilter)},
         m_strings.extension.mid(1)});
}

bool Document::saveAs()
{
    const QString path = askFileName(Prompter::FileDialog::Mode::Save);
    return !path.isEmpty() && saveTo(path);
}

QString Document::proposedName() const
{
    if (!m_pathName.isEmpty())
        return m_pathName;
    // The space is a stopper too: the title "notes #2" is cut at the space and, with the extension
    // ".txt", proposes "notes.txt".
    const auto stop = std::find_if(m_title.begin(), m_title.end(),
                                   [](QChar c) { return nameStoppers.contains(c); });
    return QStringView(m_title.begin(), stop).toString() + m_strings.extension;
}

bool Document::saveTo(const QString &fileName)
{
    const QString path = FileName::full(fileName);
    if (!confirmSave())
        return false;
    // The whole document is stored in memory before the file is touched, so a failing Serialize
    // writes nothing. On any failure the path, title and changed flag keep their values.
    if (const auto failure = failureOf([&]() -> std::optional<ArchiveException> {
            WaitCursor wait;
            Archive archive = Archive::storing();
            Serialize(archive);
            // The old file stays whole until every byte of the new one is written.
            if (const auto written =
                    SaveFileWriter::write(FileName::toPath(path), archive.written()))
                return ArchiveException(written->error);
            return std::nullopt;
        })) {
        tell(messageFor(*failure, FrameworkText::Id::FailedToSaveDocument));
        return false;
    }
    setModified(false);
    setPathName(path);
    emit fileUsed(path);
    return true;
}

bool Document::saveModified()
{
    if (!m_modified)
        return true;
    // The save may itself ask for a name; cancelling there makes it return false, as a failed
    // write does.
    return Prompter::saveFirst(FrameworkText::text(FrameworkText::Id::SaveChanges).arg(m_title),
                               [this] { return save(); });
}

void Document::setPathName(const QString &path)
{
    // The title is taken from the path as given, not from its canonical form, so the two may show
    // different names.
    m_pathName = FileName::canonical(path);
    setTitle(FileName::display(FileName::fileName(path)));
}

void Document::sendInitialUpdate()
{
    // OnInitialUpdate must not add or remove views of this document: that would invalidate the
    // loop over m_views.
    for (View *view : m_views)
        view->OnInitialUpdate();
}
