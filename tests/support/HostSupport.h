// Set-up shared by the tests that run windows on the headless host: starting
// and stopping the host, closing what a test left open, a fresh folder of the
// test's own, and the pixels of a window's client area.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fw/core/clipboard.h"
#include "fw/gdi/Surface.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/HeadlessHost.h"
#include "fw/wnd/wnd.h"

namespace testkit {

// The calling thread becomes the UI thread and host the screen and input.
inline void StartHost(fw::HeadlessHost& host) {
    fw::SetUiThread();
    fw::SetHost(&host);
    fw::ResetQuit();
}

inline void StopHost() {
    fw::ResetQuit();
    fw::SetHost(nullptr);
}

// Destroys every top-level window, newest first, and lets the messages that
// causes run.
inline void CloseAllWindows() {
    while (!fw::TopLevelWindows().empty())
        fw::TopLevelWindows().back()->DestroyWindow();
    fw::PumpUntilIdle();
}

// The clipboard would keep what a test copied past the test.
inline void ClearClipboard() {
    if (OpenClipboard()) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// An empty folder PREFIX_PID_TEST in the temporary folder, named after the
// running test so that tests running at once never share one.
inline std::filesystem::path FreshTestDir(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         (prefix + "_" + std::to_string(::getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The screen pixels of the window's client area, row by row, once all that
// is pending has been painted.
inline std::vector<std::uint32_t> ClientPixels(CWnd* wnd) {
    fw::automation::RunUntilIdle();
    CRect rc;
    wnd->GetClientRect(&rc);
    wnd->ClientToScreen(&rc);
    std::vector<std::uint32_t> out;
    const fw::Surface& sc = fw::automation::Screen();
    for (int y = rc.top; y < rc.bottom; ++y)
        out.insert(out.end(), sc.Row(y) + rc.left, sc.Row(y) + rc.right);
    return out;
}

} // namespace testkit
