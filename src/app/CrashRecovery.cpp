#include "CrashRecovery.h"

#include "CDict.h"
#include "CVorbalinDoc.h"
#include "FileName.h"
#include "ListFile.h"
#include "ProcessStamp.h"
#include "Prompter.h"
#include "SaveFileWriter.h"
#include "StateFolder.h"
#include "StringTable.h"
#include "WordList.h"

#include <QFile>

#include <fcntl.h>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

const char *const folderName = "recovery";
const QByteArray textSuffix = ".text";
const QByteArray listSuffix = ".list";
// Between the document's path and its text in a text's copy; neither holds it.
constexpr char separator = '\0';

// What becomes of a copy when the writer runs: it stays as it is, is written anew, or goes.
struct Step
{
    enum class Kind { Keep, Write, Remove };
    Kind kind = Kind::Keep;
    std::string bytes;
};

void carryOut(const QByteArray &path, const Step &step)
{
    if (step.kind == Step::Kind::Write) // a copy that cannot be written is no worse than none
        SaveFileWriter::write(path.toStdString(), step.bytes, SaveFileWriter::Access::Private);
    else if (step.kind == Step::Kind::Remove)
        ::unlink(path.constData());
}

// "PID-START", the name of a process's copies before their ending.
QByteArray baseName(const ProcessStamp &stamp)
{
    return QByteArray::number(stamp.pid) + '-' + QByteArray::number(stamp.started);
}

std::optional<ProcessStamp> stampOf(const QByteArray &base)
{
    return ProcessStamp::parse(QByteArray(base).replace('-', ' ').toStdString());
}

// The copies one process left: its text with the document's path, its list.
struct Leftover
{
    QByteArray textFile;
    QByteArray listFile;
};

std::vector<Leftover> leftovers()
{
    const std::optional<std::string> found = StateFolder::existing(folderName);
    if (!found)
        return {};
    const QByteArray folder = QByteArray::fromStdString(*found);
    std::map<QByteArray, Leftover> byProcess;
    for (const std::string &entry : StateFolder::namesIn(*found)) {
        const QByteArray name = QByteArray::fromStdString(entry);
        const bool text = name.endsWith(textSuffix);
        if (!text && !name.endsWith(listSuffix))
            continue;
        const QByteArray base = name.chopped(text ? textSuffix.size() : listSuffix.size());
        const std::optional<ProcessStamp> stamp = stampOf(base);
        if (!stamp || stamp->isRunning())
            continue; // not a copy, or the copy of a program that runs
        (text ? byProcess[base].textFile : byProcess[base].listFile) = folder + '/' + name;
    }
    std::vector<Leftover> lefts;
    lefts.reserve(byProcess.size());
    for (const auto &[base, left] : byProcess)
        lefts.push_back(left);
    return lefts;
}

QByteArray contents(const QByteArray &path)
{
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return file.readAll();
}

// The words of the question: the document's name, the word list, or both.
QString whatWasLeft(const Leftover &left, const QString &documentPath)
{
    QString list = StringTable::load(StringTable::IDS_RECOVER_LIST);
    if (left.textFile.isEmpty())
        return list;
    const QString document = documentPath.isEmpty()
                                 ? StringTable::load(StringTable::AFX_IDS_UNTITLED)
                                 : FileName::display(FileName::fileName(documentPath));
    return left.listFile.isEmpty()
               ? document
               : StringTable::load(StringTable::IDS_RECOVER_TEXT_AND_LIST).arg(document);
}

// The text comes back as a changed document of its file, which is not written; a file
// that is gone leaves it untitled.
void recoverText(CVorbalinDoc &document, const QString &path, const QByteArray &text)
{
    if (!path.isEmpty() && ::access(FileName::toNative(path).constData(), F_OK) == 0)
        document.openDocument(path);
    document.restoreText(text);
}

} // namespace

CrashRecovery::CrashRecovery(CVorbalinDoc &document, CDict &words)
    : m_document(&document), m_words(&words)
{
    const auto folder = StateFolder::made(folderName);
    if (const std::string *path = std::get_if<std::string>(&folder)) {
        const QByteArray base =
            QByteArray::fromStdString(*path) + '/' + baseName(ProcessStamp::current());
        m_textPath = base + textSuffix;
        m_listPath = base + listSuffix;
    }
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
    remove(m_textPath);
    remove(m_listPath);
}

void CrashRecovery::textChanged(bool modified)
{
    m_textDirty = modified;
    if (modified && !m_timer.isActive())
        m_timer.start();
    if (!modified) { // saved, or the changes dropped
        waitForTheWriter();
        remove(m_textPath);
    }
}

void CrashRecovery::listChanged(bool changed)
{
    m_listDirty = changed;
    if (changed && !m_timer.isActive())
        m_timer.start();
    if (!changed) {
        waitForTheWriter();
        remove(m_listPath);
    }
}

void CrashRecovery::writeCopies()
{
    if (m_textPath.isEmpty())
        return;
    if (m_writer.valid() &&
        m_writer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        m_timer.start(); // the disk is slow: the copies follow once it is done
        return;
    }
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
    m_writer = std::async(std::launch::async, [textPath = m_textPath, listPath = m_listPath,
                                               text = std::move(text), list = std::move(list)] {
        carryOut(textPath, text);
        carryOut(listPath, list);
    });
}

void CrashRecovery::waitForTheWriter()
{
    if (m_writer.valid())
        m_writer.wait();
}

void CrashRecovery::remove(const QByteArray &path)
{
    if (!path.isEmpty())
        ::unlink(path.constData());
}

void CrashRecovery::offerLeftovers(CVorbalinDoc &document, CDict &words)
{
    const QString question = StringTable::load(StringTable::IDS_RECOVER_QUESTION);
    for (const Leftover &left : leftovers()) {
        const QByteArray text = contents(left.textFile);
        const qsizetype split = text.indexOf(separator);
        const QString path = FileName::fromNative(text.left(std::max<qsizetype>(split, 0)));
        const Prompter::Answer answer =
            Prompter::current().message(question.arg(whatWasLeft(left, path)),
                                        Prompter::Icon::Exclamation, Prompter::Buttons::YesNo);
        const bool recover = answer == Prompter::Answer::Yes;
        if (recover && !left.textFile.isEmpty())
            recoverText(document, path, text.mid(split + 1));
        if (recover && !left.listFile.isEmpty())
            words.list().addList(ListFile::asList(contents(left.listFile).toStdString(), 1));
        ::unlink(left.textFile.constData());
        ::unlink(left.listFile.constData());
        if (recover)
            return; // one document at a time: the others wait for the next start
    }
}
