/*
 * Implements waits on events, a lock with a timeout, a scoped holder and a stoppable thread. Event
 * flags change only under one shared lock, and each change to set wakes the waiters, which then
 * test their own events again. The critical section and the worker thread use their own mutexes
 * and take no part in that. A worker goes through Start, an optional stop request and Join, after
 * which it can be started again.
 */
#include "fw/core/sync.h"

#include <chrono>
#include <condition_variable>

namespace {
// All events share one lock and one condition: a wait on several events
// then sees every change atomically.  The program has few events.
std::mutex& EventLock() {
    static std::mutex m;
    return m;
}
std::condition_variable& EventChanged() {
    static std::condition_variable cv;
    return cv;
}

// The predicate runs with lk held, which guards against spurious wakeups. It is tested before
// sleeping and once more at the deadline, so a timeout of 0 is a plain poll.
template <class Pred> bool WaitFor(std::unique_lock<std::mutex>& lk, DWORD timeoutMs, Pred ready) {
    if (timeoutMs == INFINITE) {
        EventChanged().wait(lk, ready);
        return true;
    }
    return EventChanged().wait_for(lk, std::chrono::milliseconds(timeoutMs), ready);
}
} // namespace

CEvent::CEvent(BOOL initiallySet, BOOL manualReset) : m_manual(manualReset), m_set(initiallySet) {}

BOOL CEvent::SetEvent() {
    {
        std::lock_guard<std::mutex> g(EventLock());
        m_set = true;
    }
    // All waiters share the condition, so waking just one could pick a thread waiting for another
    // event and leave the right one asleep.
    EventChanged().notify_all();
    return TRUE;
}

BOOL CEvent::ResetEvent() {
    std::lock_guard<std::mutex> g(EventLock());
    m_set = false;
    return TRUE;
}

BOOL CEvent::Lock(DWORD timeoutMs) {
    CEvent* self = this;
    return WaitForMultipleEvents(1, &self, FALSE, timeoutMs) == WAIT_OBJECT_0;
}

DWORD WaitForMultipleEvents(DWORD count, CEvent* const* events, BOOL waitAll, DWORD timeoutMs) {
    if (count == 0 || !events) return WAIT_FAILED;
    for (DWORD i = 0; i < count; ++i)
        if (!events[i]) return WAIT_FAILED;
    std::unique_lock<std::mutex> lk(EventLock());
    DWORD first = 0;
    // Only looks and clears nothing: a wait for all that times out leaves every event as it was.
    auto ready = [&] {
        if (waitAll) {
            for (DWORD i = 0; i < count; ++i)
                if (!events[i]->m_set) return false;
            first = 0;
            return true;
        }
        for (DWORD i = 0; i < count; ++i)
            if (events[i]->m_set) {
                first = i;
                return true;
            }
        return false;
    };
    if (!WaitFor(lk, timeoutMs, ready)) return WAIT_TIMEOUT;
    // The lock is still held since the test, so no other waiter can take the same auto-reset
    // event. In a wait for any with events 1 and 2 set, 1 is returned and cleared while 2 stays
    // set.
    if (waitAll) {
        for (DWORD i = 0; i < count; ++i)
            if (!events[i]->m_manual) events[i]->m_set = false;
    } else if (!events[first]->m_manual) {
        events[first]->m_set = false;
    }
    return WAIT_OBJECT_0 + first;
}

BOOL CCriticalSection::Lock(DWORD timeoutMs) {
    if (timeoutMs == INFINITE) {
        m_mutex.lock();
        return TRUE;
    }
    return m_mutex.try_lock_for(std::chrono::milliseconds(timeoutMs)) ? TRUE : FALSE;
}

BOOL CCriticalSection::Unlock() {
    m_mutex.unlock();
    return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_object(object) {
    if (initialLock) Lock();
}

CSingleLock::~CSingleLock() {
    Unlock();
}

BOOL CSingleLock::Lock(DWORD timeoutMs) {
    // Locking again while held takes no second hold, so a single Unlock always matches it.
    if (m_locked || !m_object) return m_locked;
    m_locked = m_object->Lock(timeoutMs);
    return m_locked;
}

BOOL CSingleLock::Unlock() {
    if (!m_locked) return TRUE;
    m_locked = false;
    return m_object->Unlock();
}

BOOL fw::WorkerThread::Start(std::function<void(std::stop_token)> body) {
    // A thread whose body has returned stays joinable, so Join must come before the next Start.
    if (m_thread.joinable() || !body) return FALSE;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // Set before the thread exists; otherwise HasFinished could report true before the body
        // had begun.
        m_running = true;
    }
    m_thread = std::jthread([this, body = std::move(body)](std::stop_token st) {
        body(st);
        std::lock_guard<std::mutex> g(m_lock);
        m_running = false;
    });
    return TRUE;
}

void fw::WorkerThread::Join() {
    if (!m_thread.joinable()) return;
    m_thread.request_stop();
    // Called from the body itself, this only requests the stop; joining its own thread would be a
    // deadlock.
    if (m_thread.get_id() == std::this_thread::get_id()) return; // the body cannot join itself
    m_thread.join();
    // Drops the old stop state, which join leaves in its requested state.
    m_thread = std::jthread();
}

bool fw::WorkerThread::HasFinished() const {
    std::lock_guard<std::mutex> g(m_lock);
    return !m_running;
}
