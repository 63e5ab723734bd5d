#pragma once

#include "WordEntries.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>

// "Build List" made ahead. Once the text has stood still for a moment, its own list (its
// words let in among themselves, as into an empty list) is built on a thread of the pool; a
// click then only offers that list's entries to the pane's list, which gives what building
// the text into the pane's list gives. Build List of a mebibyte took 6 ms of the click's 12,
// the first time on threads not yet started.
class PreparedList : public QObject
{
    Q_OBJECT

public:
    // Past this size a text is not built unasked: 8 MiB keep a core busy for some 50 ms,
    // which each pause in typing would cost.
    static constexpr qsizetype largestText = qsizetype(8) << 20;
    // A pause in typing, so that not every key starts a build.
    static constexpr int pauseMs = 300;

    explicit PreparedList(QObject *parent = nullptr);
    ~PreparedList() override;

    // The text is now this one: what was made of the one before goes.
    void textReplaced(const QByteArray &text);
    // The text's own list, when it was made of these very bytes and is ready; none while it
    // is on its way, or when it could not be made. Never waited for: a pool thread that
    // could not be started would keep the program waiting for good.
    const WordEntries *listOf(const QByteArray &text) const;

private:
    struct Build;

    void start();

    QByteArray m_waiting; // the text of the pause under way
    QTimer m_pause;
    std::shared_ptr<Build> m_build;
};
