#include "KeptThreads.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// One run at a time: its work, how many threads are still to take it up, and how many have
// not ended it yet. The threads are stopped and joined when the program ends.
class Threads
{
public:
    ~Threads()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    void run(size_t count, const std::function<void()> &work)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_work != nullptr) { // asked from a task of the run under way
            lock.unlock();
            work();
            return;
        }
        start(count);
        m_work = &work;
        m_toTake = std::min(count, m_threads.size());
        m_working = m_toTake;
        lock.unlock();
        m_wake.notify_all();
        work();
        lock.lock();
        m_ended.wait(lock, [this] { return m_working == 0; });
        m_work = nullptr;
    }

private:
    // As many as asked, as far as the system gives them.
    void start(size_t count)
    {
        while (m_threads.size() < count) {
            try {
                m_threads.emplace_back([this] { serve(); });
            } catch (const std::system_error &) {
                return;
            }
        }
    }

    void serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || m_toTake > 0; });
            if (m_stopping)
                return;
            --m_toTake;
            const std::function<void()> &work = *m_work;
            lock.unlock();
            work();
            lock.lock();
            if (--m_working == 0)
                m_ended.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_ended;
    std::vector<std::thread> m_threads;
    const std::function<void()> *m_work = nullptr;
    size_t m_toTake = 0;
    size_t m_working = 0;
    bool m_stopping = false;
};

} // namespace

void KeptThreads::run(size_t count, const std::function<void()> &work)
{
    static Threads threads;
    threads.run(count, work);
}
