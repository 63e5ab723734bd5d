#include "PreparedList.h"

#include "ParallelBuild.h"

#include <QThreadPool>

#include <atomic>
#include <string_view>

// Shared with the pool thread, which may still be building when the text has moved on: it
// then finishes for nothing, and the last of the two to let go frees it.
struct PreparedList::Build
{
    explicit Build(const QByteArray &bytes) : text(bytes) {}

    const QByteArray text; // shares the document's bytes while they stand
    WordEntries list;
    std::atomic<bool> made{false}; // set once the list stands, for the window's thread to see
};

PreparedList::PreparedList(QObject *parent) : QObject(parent)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(pauseMs);
    connect(&m_pause, &QTimer::timeout, this, &PreparedList::start);
}

PreparedList::~PreparedList() = default;

void PreparedList::textReplaced(const QByteArray &text)
{
    m_build.reset();
    m_waiting = text;
    if (text.isEmpty() || text.size() > largestText) {
        m_waiting.clear();
        m_pause.stop();
        return;
    }
    m_pause.start();
}

void PreparedList::start()
{
    auto build = std::make_shared<Build>(m_waiting);
    m_waiting.clear();
    QThreadPool::globalInstance()->start([build] {
        try {
            // On one thread: each of the pool's threads would keep a heap of its own, 7 MB
            // with a mebibyte of Russian, for a list not asked for yet; one keeps 2.4 MB.
            // malloc_trim would give that back too, but it holds the heap of the window's
            // thread while it walks it: 100 ms with a list of millions.
            const QByteArray &text = build->text;
            build->list = ParallelBuild::added(
                WordEntries(), std::string_view(text.constData(), size_t(text.size())), 1);
            build->made.store(true, std::memory_order_release);
        } catch (...) {
            // The click then builds as it would have, and says why if it fails too.
        }
    });
    m_build = std::move(build);
}

const WordEntries *PreparedList::listOf(const QByteArray &text) const
{
    if (!m_build || !m_build->text.isSharedWith(text) ||
        !m_build->made.load(std::memory_order_acquire))
        return nullptr;
    return &m_build->list;
}
