/*
 * Tests events, waiting for several events, the critical section with its lock, and the worker
 * thread. Waits of zero or a few milliseconds check that something is not available, while waits
 * without a limit are used where another thread is sure to deliver. Variables shared with a
 * worker's body are declared outside its block, so they outlive the thread that writes them.
 */
#include "fw/core/sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(Event, AutoResetLetsOneWaitThroughAndManualStaysSet) {
    CEvent autoEvent; // auto reset, clear
    // A limit of 0 tests the event without waiting.
    EXPECT_FALSE(autoEvent.Lock(0));
    autoEvent.SetEvent();
    EXPECT_TRUE(autoEvent.Lock(0));
    EXPECT_FALSE(autoEvent.Lock(1)); // consumed

    // The first argument is the starting state, the second chooses manual reset.
    CEvent manual(FALSE, TRUE);
    manual.SetEvent();
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0));
    manual.ResetEvent();
    EXPECT_FALSE(manual.Lock(0));
    CEvent initially(TRUE, FALSE);
    EXPECT_TRUE(initially.Lock(0));
}

TEST(Event, WaitAnyGivesTheIndexOrTheTimeout) {
    CEvent half0, half1, stop(FALSE, TRUE);
    CEvent* events[] = {&half0, &half1, &stop};
    EXPECT_EQ(WaitForMultipleEvents(3, events, FALSE, 5), WAIT_TIMEOUT);
    half1.SetEvent();
    // The index of the event that ended the wait is added to WAIT_OBJECT_0. Just that event is
    // consumed, as the next wait shows by timing out.
    EXPECT_EQ(WaitForMultipleEvents(3, events, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleEvents(3, events, FALSE, 0), WAIT_TIMEOUT); // half1 was consumed

    // Set from another thread while waiting without a time limit.
    std::thread setter([&] { stop.SetEvent(); });
    EXPECT_EQ(WaitForMultipleEvents(3, events, FALSE, INFINITE), WAIT_OBJECT_0 + 2);
    setter.join();
    EXPECT_EQ(WaitForMultipleEvents(3, events, FALSE, 0), WAIT_OBJECT_0 + 2); // manual stays

    CEvent a, b;
    CEvent* both[] = {&a, &b};
    a.SetEvent();
    // Waiting for both times out with just a set, and must not consume a on the way. Otherwise the
    // second wait, after b is set, would fail too.
    EXPECT_EQ(WaitForMultipleEvents(2, both, TRUE, 1), WAIT_TIMEOUT);
    b.SetEvent();
    EXPECT_EQ(WaitForMultipleEvents(2, both, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleEvents(2, both, FALSE, 0), WAIT_TIMEOUT); // both consumed
    // A count of zero is an error, not a timeout.
    EXPECT_EQ(WaitForMultipleEvents(0, both, FALSE, 0), WAIT_FAILED);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
    CCriticalSection cs;
    CSingleLock outer(&cs, TRUE);
    {
        CSingleLock inner(&cs, TRUE); // the same thread again
        EXPECT_TRUE(inner.IsLocked());
    }
    BOOL otherGot = TRUE;
    // The attempt has to come from another thread, because this one holds the section and would
    // simply enter it again.
    std::thread([&] { otherGot = cs.Lock(1); }).join();
    EXPECT_FALSE(otherGot);
    // The inner lock was given up at the end of its block, so this releases the last hold and the
    // other thread can get in.
    outer.Unlock();
    std::thread([&] {
        otherGot = cs.Lock(INFINITE);
        cs.Unlock();
    }).join();
    EXPECT_TRUE(otherGot);
}

TEST(WorkerThread, StopsCooperativelyAndJoins) {
    std::atomic<bool> returned{false};
    std::atomic<int> secondRan{0};
    CEvent started;
    {
        fw::WorkerThread worker;
        ASSERT_TRUE(worker.Start([&](std::stop_token st) {
            started.SetEvent();
            while (!st.stop_requested())
                std::this_thread::yield();
            returned = true;
        }));
        EXPECT_FALSE(worker.Start([](std::stop_token) {})); // one body at a time
        // Waits until the body really runs, so that HasFinished is asked about a running body and
        // not one yet to begin.
        ASSERT_TRUE(started.Lock(INFINITE));
        EXPECT_FALSE(worker.HasFinished());
        worker.Join(); // requests the stop and waits for the body
        EXPECT_TRUE(returned);
        EXPECT_TRUE(worker.HasFinished());
        EXPECT_FALSE(worker.IsStarted());
        // After Join the worker can be started again with a new body.
        ASSERT_TRUE(worker.Start([&](std::stop_token st) {
            while (!st.stop_requested())
                std::this_thread::yield();
            ++secondRan;
        }));
    } // the destructor stops and joins the second body
    // The count goes up after the loop has seen the stop request, so 1 shows that the destructor
    // waited for the body to end.
    EXPECT_EQ(secondRan, 1);
}
