#include "CrashRecovery.h"

#include "CDict.h"
#include "CVorbalinDoc.h"
#include "EditView.h"
#include "FileErrorText.h"
#include "FileName.h"
#include "ListFile.h"
#include "ProcessStamp.h"
#include "Prompter.h"
#include "StateFolder.h"
#include "StringTable.h"
#include "SystemIo.h"
#include "WordList.h"

#include <climits>
#include <map>
#include <unistd.h>
#include <utility>

namespace {

using Step = CrashRecovery::Step;
using Outcome = CrashRecovery::Outcome;

const char *const folderName = "recovery";
const std::string textSuffix = ".text";
const std::string listSuffix = ".list";
// Between the document's path and its text in a text's copy; neither holds it.
constexpr char separator = '\0';
// The largest copies a program writes: a path and a full pane, and a list Merge List takes.
constexpr std::int64_t textCopyLimit = PATH_MAX + 1 + EditView::capacity;
constexpr std::int64_t listCopyLimit = CDict::largestListFile;

// This process's copies in the folder, "PID-START" and their ending.
std::string copyPath(const std::string &folder, const std::string &suffix)
{
    return folder + '/' + ProcessStamp::current().name() + suffix;
}

void carryOut(const std::string &folder, const std::string &suffix, const Step &step,
              Outcome &outcome)
{
    const std::string path = copyPath(folder, suffix);
    if (step.kind == Step::Kind::Remove) {
        SystemIo::unlink(path);
    } else if (step.kind == Step::Kind::Write) {
        if (auto error = StateFolder::replace(path, step.bytes))
            outcome.error = std::move(error);
        else
            outcome.wrote = true;
    }
}

// Runs the steps: the folder is made for a copy to write and goes when no copy is left.
Outcome carryOut(const Step &text, const Step &list)
{
    Outcome outcome;
    const bool writes = text.kind == Step::Kind::Write || list.kind == Step::Kind::Write;
    const bool removes = text.kind == Step::Kind::Remove || list.kind == Step::Kind::Remove;
    if (!writes && !removes)
        return outcome;
    std::string folder;
    if (writes) {
        auto made = StateFolder::made(folderName);
        if (const FileError *error = std::get_if<FileError>(&made)) {
            outcome.error = *error;
            return outcome;
        }
        folder = std::get<std::string>(made);
    } else if (const auto found = StateFolder::existing(folderName)) {
        folder = *found;
    } else {
        return outcome;
    }
    carryOut(folder, textSuffix, text, outcome);
    carryOut(folder, listSuffix, list, outcome);
    StateFolder::removeIfEmpty(folder);
    return outcome;
}

// The copies one process left: its text with the document's path, its list.
struct Leftover
{
    std::string textFile;
    std::string listFile;
};

// A name a process that no longer runs left: its copy, or a name it wrote through, which
// goes (a temporary name, or one an older version wrote through: "PID-START.text.XXXXXX").
void take(const std::string &folder, const std::string &name,
          std::map<std::string, Leftover> &byProcess)
{
    const std::string path = folder + '/' + name;
    if (StateFolder::isDeadTemporary(name)) {
        SystemIo::unlink(path);
        return;
    }
    const std::optional<ProcessStamp> stamp = ProcessStamp::fromName(name);
    if (name.front() == '.' || !stamp || stamp->isRunning())
        return; // not a copy, or the copy of a program that runs
    const std::string own = stamp->name();
    if (name == own + textSuffix)
        byProcess[own].textFile = path;
    else if (name == own + listSuffix)
        byProcess[own].listFile = path;
    else
        SystemIo::unlink(path);
}

std::vector<Leftover> leftovers()
{
    std::vector<Leftover> found;
    const std::optional<std::string> folder = StateFolder::existing(folderName);
    if (!folder)
        return found;
    std::map<std::string, Leftover> byProcess;
    for (const std::string &name : StateFolder::namesIn(*folder))
        take(*folder, name, byProcess);
    for (auto &[base, left] : byProcess)
        found.push_back(std::move(left));
    StateFolder::removeIfEmpty(*folder);
    return found;
}

// A copy's bytes; none where there is no copy or it is not to be read, which is told.
std::optional<std::string> contents(const std::string &path, std::int64_t limit)
{
    if (path.empty())
        return std::nullopt;
    auto read = StateFolder::read(path, limit);
    if (const FileError *error = std::get_if<FileError>(&read)) {
        Prompter::current().message(FileErrorText::message(*error), Prompter::Icon::Exclamation);
        return std::nullopt;
    }
    return std::move(std::get<std::string>(read));
}

// The words of the question: the document's name, the word list, or both.
QString whatWasLeft(bool text, bool list, const QString &documentPath)
{
    QString listWords = StringTable::load(StringTable::IDS_RECOVER_LIST);
    if (!text)
        return listWords;
    const QString document = documentPath.isEmpty()
                                 ? StringTable::load(StringTable::AFX_IDS_UNTITLED)
                                 : FileName::display(FileName::fileName(documentPath));
    return list ? StringTable::load(StringTable::IDS_RECOVER_TEXT_AND_LIST).arg(document)
                : document;
}

// The text comes back as a changed document of its file, which is not written. A file that
// is gone keeps its name and folder, and the user is told; a text that had no file comes
// back untitled, never under the name of what the document held.
void recoverText(CVorbalinDoc &document, const QString &path, const QByteArray &text)
{
    const bool there = !path.isEmpty() && ::access(FileName::toNative(path).constData(), F_OK) == 0;
    if (!there || !document.openDocument(path))
        document.newDocument();
    if (!path.isEmpty() && !there)
        document.setPathName(path);
    document.restoreText(text);
    if (path.isEmpty() || there)
        return;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    Prompter::current().message(
        StringTable::load(StringTable::IDS_RECOVER_FILE_GONE)
            .arg(FileName::display(FileName::fileName(path)),
                 FileName::display(path.left(std::max<qsizetype>(slash, 1)))),
        Prompter::Icon::Exclamation);
}

void discard(const Leftover &left)
{
    for (const std::string &file : {left.textFile, left.listFile}) {
        if (!file.empty()) {
            SystemIo::unlink(file);
            StateFolder::removeIfEmpty(file.substr(0, file.rfind('/')));
        }
    }
}

} // namespace

CrashRecovery::CrashRecovery(CVorbalinDoc &document, CDict &words, Tell tell)
    : m_document(&document), m_words(&words), m_tell(std::move(tell))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &CrashRecovery::writeCopies);
    connect(&document, &Document::modifiedSet, this, &CrashRecovery::textChanged);
    connect(&words, &CDict::listChangedSet, this, &CrashRecovery::listChanged);
}

CrashRecovery::~CrashRecovery()
{
    m_timer.stop();
    waitForTheWriter();
    carryOut(Step{Step::Kind::Remove, {}}, Step{Step::Kind::Remove, {}});
}

void CrashRecovery::textChanged(bool modified)
{
    m_textDirty = modified;
    if (modified && !m_timer.isActive())
        m_timer.start();
    if (!modified) // saved, or the changes dropped
        removeCopy(true);
}

void CrashRecovery::listChanged(bool changed)
{
    m_listDirty = changed;
    if (changed && !m_timer.isActive())
        m_timer.start();
    if (!changed)
        removeCopy(false);
}

void CrashRecovery::removeCopy(bool text)
{
    waitForTheWriter();
    const Step remove{Step::Kind::Remove, {}};
    finished(text ? carryOut(remove, Step()) : carryOut(Step(), remove));
}

std::pair<Step, Step> CrashRecovery::nextSteps()
{
    Step text;
    if (m_textDirty && m_document) {
        text.kind = Step::Kind::Write;
        const QByteArray &bytes = m_document->text();
        text.bytes = FileName::toPath(m_document->pathName());
        text.bytes += separator;
        text.bytes.append(bytes.constData(), size_t(bytes.size()));
    }
    Step list;
    if (m_listDirty && m_words) {
        const bool unsaved = m_words->hasUnsavedList();
        list.kind = unsaved ? Step::Kind::Write : Step::Kind::Remove;
        if (unsaved)
            list.bytes = ListFile::bytes(m_words->list().entries());
    }
    m_textDirty = m_listDirty = false;
    return {std::move(text), std::move(list)};
}

void CrashRecovery::writeCopies()
{
    if (m_writer.valid() &&
        m_writer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        m_timer.start(); // the disk is slow: the copies follow once it is done
        return;
    }
    auto [text, list] = nextSteps();
    m_writer =
        std::async(std::launch::async, [this, text = std::move(text), list = std::move(list)] {
            const Outcome outcome = carryOut(text, list);
            // Told on the window's thread; dropped should this be gone by then.
            QMetaObject::invokeMethod(
                this, [this, outcome] { finished(outcome); }, Qt::QueuedConnection);
        });
}

CrashRecovery::Outcome CrashRecovery::writeCopiesNow()
{
    m_timer.stop();
    waitForTheWriter();
    auto [text, list] = nextSteps();
    Outcome outcome = carryOut(text, list);
    finished(outcome);
    return outcome;
}

void CrashRecovery::waitForTheWriter()
{
    if (m_writer.valid())
        m_writer.wait();
}

void CrashRecovery::finished(const Outcome &outcome)
{
    if (outcome.error && !m_failureTold && m_tell) {
        m_tell(StringTable::load(StringTable::IDS_RECOVER_NOT_KEPT)
                   .arg(FileErrorText::message(*outcome.error)));
        m_failureTold = true;
    } else if (outcome.wrote && !outcome.error && m_failureTold) {
        m_failureTold = false; // a failure after this one is told anew
        if (m_tell)
            m_tell(QString());
    }
}

bool CrashRecovery::offerLeftovers()
{
    if (!m_document || !m_words)
        return false;
    const QString question = StringTable::load(StringTable::IDS_RECOVER_QUESTION);
    const std::vector<Leftover> found = leftovers();
    for (auto left = found.begin(); left != found.end(); ++left) {
        const std::optional<std::string> text = contents(left->textFile, textCopyLimit);
        const std::optional<std::string> list = contents(left->listFile, listCopyLimit);
        if (!text && !list)
            continue;
        const size_t split = text ? std::min(text->find(separator), text->size()) : 0;
        const QString path =
            text ? FileName::fromNative(QByteArray::fromStdString(text->substr(0, split)))
                 : QString();
        const Prompter::Answer answer = Prompter::current().message(
            question.arg(whatWasLeft(bool(text), bool(list), path)), Prompter::Icon::Exclamation,
            Prompter::Buttons::YesNoCancel);
        if (answer == Prompter::Answer::Cancel)
            continue; // kept for the next start
        if (answer == Prompter::Answer::No) {
            discard(*left);
            continue;
        }
        if (text)
            recoverText(*m_document, path,
                        QByteArray::fromStdString(text->substr(std::min(split + 1, text->size()))));
        if (list)
            m_words->list().addList(ListFile::asList(*list, 1));
        // The old copy stays until the work is in this program's own.
        if (!writeCopiesNow().error)
            discard(*left);
        // One document at a time: the others wait for the next start, which the user hears.
        if (std::next(left) != found.end())
            Prompter::current().message(StringTable::load(StringTable::IDS_RECOVER_MORE_WAITING),
                                        Prompter::Icon::Information);
        return true;
    }
    return false;
}
