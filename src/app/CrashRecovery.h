#pragma once

#include "FileError.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <future>
#include <optional>
#include <string>

class CDict;
class CVorbalinDoc;

// Copies of the work not yet saved, so that a crash, a kill or a power cut loses no more than
// a moment of typing. While the document is changed its path and text, and while the word
// list is, its entries, are written to the state folder's "recovery", at most a moment after
// a change and no more often than once in that moment, in a thread of their own so that
// typing never waits for the disk. The copies' names hold the process's number and start
// time: two running programs keep their own, and the next start finds those of a program
// that no longer runs. Saving, dropping the changes and a normal end remove them; the folder
// is made for the first copy and goes with the last.
class CrashRecovery : public QObject
{
    Q_OBJECT

public:
    // The longest a change waits for its copy, and the shortest time between two copies.
    static constexpr int delay = 2000; // ms
    // Where the program tells the user that the changes are not kept, and takes that back
    // (an empty text) once a copy is kept again: the status bar.
    using Tell = std::function<void(const QString &)>;

    CrashRecovery(CVorbalinDoc &document, CDict &words, Tell tell);
    // A normal end: the copies go.
    ~CrashRecovery() override;

    // Copies that programs which no longer run left: one question each, until the user
    // takes one back. Cancel keeps a copy for the next start, No discards it; the copy that
    // is taken back goes once this program's own copy of the work is on the disk. Whether
    // one was taken back, in place of what the document held.
    bool offerLeftovers();

    // What becomes of a copy when the writer runs: it stays as it is, is written anew, or goes.
    struct Step
    {
        enum class Kind { Keep, Write, Remove };
        Kind kind = Kind::Keep;
        std::string bytes;
    };
    // What a run of the writer did: whether it wrote a copy, and what failed.
    struct Outcome
    {
        bool wrote = false;
        std::optional<FileError> error;
    };

private:
    void textChanged(bool modified);
    void listChanged(bool changed);
    // The steps for what changed since the last copies.
    std::pair<Step, Step> nextSteps();
    void writeCopies();
    Outcome writeCopiesNow();
    void waitForTheWriter();
    void removeCopy(bool text);
    void finished(const Outcome &outcome);

    QPointer<CVorbalinDoc> m_document;
    QPointer<CDict> m_words;
    Tell m_tell;
    bool m_textDirty = false;
    bool m_listDirty = false;
    bool m_failureTold = false;
    QTimer m_timer;
    std::future<void> m_writer;
};
