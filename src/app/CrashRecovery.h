#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <future>

class CDict;
class CVorbalinDoc;

// Copies of the work not yet saved, so that a crash, a kill or a power cut loses no more than
// a moment of typing. While the document is changed its path and text, and while the word
// list is, its entries, are written to the state folder's "recovery" through the atomic
// writer, at most a moment after a change and no more often than once in that moment, in a
// thread of their own so that typing never waits for the disk. The copies' names hold the
// process's number and start time: two running programs keep their own, and the next start
// finds those of a program that no longer runs. Saving, dropping the changes and a normal
// end remove them.
class CrashRecovery : public QObject
{
    Q_OBJECT

public:
    // The longest a change waits for its copy, and the shortest time between two copies.
    static constexpr int delay = 2000; // ms

    CrashRecovery(CVorbalinDoc &document, CDict &words);
    // A normal end: the copies go.
    ~CrashRecovery() override;

    // Copies that programs which no longer run left: one question each, until the user
    // takes one back; the others are discarded as the user says.
    static void offerLeftovers(CVorbalinDoc &document, CDict &words);

private:
    void textChanged(bool modified);
    void listChanged(bool changed);
    void writeCopies();
    void waitForTheWriter();
    void remove(const QByteArray &path);

    QPointer<CVorbalinDoc> m_document;
    QPointer<CDict> m_words;
    QByteArray m_textPath; // where this process's copies go; empty when no folder could be had
    QByteArray m_listPath;
    bool m_textDirty = false;
    bool m_listDirty = false;
    QTimer m_timer;
    std::future<void> m_writer;
};
