// How the audio streams wait: for their condition, the caller's stop
// request, or the time given, whichever comes first.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "fw/audio/AudioDevice.h"
#include "fw/core/sync.h"

namespace platform::audio {

using Clock = std::chrono::steady_clock;

// ready() is checked under the lock after every change the other side
// signals on changed; dueAt() is the moment it becomes true without a
// signal (the pace of a clocked device), Clock::time_point::max() for none.
template <class Ready, class DueAt>
fw::AudioResult WaitReady(std::condition_variable_any& changed, std::unique_lock<std::mutex>& lock,
                          DWORD timeoutMs, const std::stop_token& stop, Ready ready, DueAt dueAt) {
    const Clock::time_point deadline = timeoutMs == INFINITE
                                           ? Clock::time_point::max()
                                           : Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (stop.stop_requested()) return fw::AudioResult::Stopped;
        if (ready()) return fw::AudioResult::Ok;
        const Clock::time_point until = std::min(deadline, dueAt());
        if (until != Clock::time_point::max() && Clock::now() >= until) {
            if (until == deadline) return fw::AudioResult::Timeout;
            continue; // due now: ready() says so next time round
        }
        if (until == Clock::time_point::max())
            changed.wait(lock, stop, ready);
        else
            changed.wait_until(lock, stop, until, ready);
    }
}

template <class Ready>
fw::AudioResult WaitReady(std::condition_variable_any& changed, std::unique_lock<std::mutex>& lock,
                          DWORD timeoutMs, const std::stop_token& stop, Ready ready) {
    return WaitReady(changed, lock, timeoutMs, stop, ready,
                     [] { return Clock::time_point::max(); });
}

} // namespace platform::audio
