// Thread synchronisation: events (manual or auto reset) with timed and
// wait-any waits, a recursive critical section with a scoped lock, and a
// worker thread that stops cooperatively and is always joined.
#pragma once

#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "fw/core/types.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

class CSyncObject {
  public:
    virtual ~CSyncObject() = default;
    virtual BOOL Lock(DWORD timeoutMs = INFINITE) = 0;
    virtual BOOL Unlock() = 0;
};

// An event.  A manual-reset event stays set until Reset; an auto-reset
// event lets exactly one waiter through per Set and is then clear again.
class CEvent : public CSyncObject {
  public:
    explicit CEvent(BOOL initiallySet = FALSE, BOOL manualReset = FALSE);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    BOOL SetEvent();
    BOOL ResetEvent();
    // Waits until the event is set (TRUE) or the time is up (FALSE).
    BOOL Lock(DWORD timeoutMs = INFINITE) override;
    BOOL Unlock() override { return TRUE; }
    bool IsManualReset() const { return m_manual; }

  private:
    friend DWORD WaitForMultipleEvents(DWORD, CEvent* const*, BOOL, DWORD);
    const bool m_manual;
    bool m_set;
};

// Waits until one (waitAll FALSE) or all (TRUE) of the events are set, for
// at most timeoutMs.  Returns WAIT_OBJECT_0 + the index of the first set
// event (any: the lowest index that is set), WAIT_TIMEOUT, or WAIT_FAILED for
// no events.  Auto-reset events that end the wait are cleared by it.
DWORD WaitForMultipleEvents(DWORD count, CEvent* const* events, BOOL waitAll, DWORD timeoutMs);

// A recursive lock: the thread that holds it may take it again.
class CCriticalSection : public CSyncObject {
  public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    BOOL Lock(DWORD timeoutMs = INFINITE) override;
    BOOL Unlock() override;

  private:
    std::recursive_timed_mutex m_mutex;
};

// Holds a sync object for its scope.
class CSingleLock {
  public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    BOOL Lock(DWORD timeoutMs = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_locked; }

  private:
    CSyncObject* m_object;
    bool m_locked = false;
};

namespace fw {
// A worker thread.  The body gets a stop token and is expected to return
// soon after a stop is requested; nothing ends the thread by force.  The
// destructor requests the stop and joins.
class WorkerThread {
  public:
    WorkerThread() = default;
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the body; FALSE when a thread is already running or unjoined.
    BOOL Start(std::function<void(std::stop_token)> body);
    void RequestStop() { m_thread.request_stop(); }
    // Requests the stop and waits for the body to return.
    void Join();
    bool IsStarted() const { return m_thread.joinable(); }
    // True after the body has returned (also before the first start).
    bool HasFinished() const;
    std::stop_token GetStopToken() const { return m_thread.get_stop_token(); }

  private:
    std::jthread m_thread;
    mutable std::mutex m_lock;
    bool m_running = false;
};
} // namespace fw
