// A fresh headless screen for each test, and the windows left over from a
// test destroyed after it.
#pragma once

#include <gtest/gtest.h>

#include "fw/wnd/wnd.h"

class WndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::SetUiThread();
        fw::SetHost(&host);
        fw::ResetQuit();
    }
    void TearDown() override {
        while (!fw::TopLevelWindows().empty())
            fw::TopLevelWindows().back()->DestroyWindow();
        fw::PumpUntilIdle();
        fw::ResetQuit();
        fw::SetMessageBoxHook(nullptr);
        fw::SetFileDialogHook(nullptr);
        fw::SetHost(nullptr);
    }
    fw::HeadlessHost host{640, 480};
};
