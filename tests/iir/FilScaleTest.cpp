// The frequency-scale dialog: how it opens from a record's strings, what it
// refuses on a logarithmic axis, and what OK writes back.
#include <gtest/gtest.h>

#include <functional>

#include "fw/dlg/DlgScript.h"
#include "fw/dlg/MessageBox.h"
#include "fw/wnd/HeadlessHost.h"
#include "iir/plot/FilScale.h"
#include "res/Resources.h"
#include "tests/support/HostSupport.h"

namespace {

// Fixture for driving a real CFilScale without a user: message boxes answer themselves and are
// logged, and a modal hook plays the part of the person at the dialog.
class FilScaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::StartHost(host);
        RegisterProgramResources();
        fw::InstallMessageBoxes();
        fw::SetMessageBoxAutoAnswer(true);
        // Empties the log, so that the boxes a test reads are its own.
        fw::TakeMessageBoxLog();
    }
    void TearDown() override {
        // The hook is static and refers to locals of Run, so it must be gone before another test
        // opens a dialog.
        CDialog::SetModalHook(nullptr);
        fw::SetMessageBoxAutoAnswer(false);
        testkit::StopHost();
    }
    // Runs the dialog; `drive` acts on it once it is up.
    int Run(CFilScale& dlg, std::function<void(CDialog&)> drive) {
        // A refused OK leaves the dialog open; the cancel after `drive` then ends it, so DoModal
        // returns with something other than IDOK instead of waiting.
        CDialog::SetModalHook([&](CDialog& d) {
            drive(d);
            if (!d.IsEnded()) d.EndDialog(IDCANCEL);
        });
        return dlg.DoModal();
    }
    fw::HeadlessHost host{1024, 768};
};

TEST_F(FilScaleTest, OpensFromTheRecordStrings) {
    // Strings start, end, range, top, log as a designed IIR record keeps them.
    CString s[14];
    s[7] = "100";
    s[8] = "11025";
    s[9] = "160";
    s[10] = "";
    s[11] = "0";
    // Positions in s, in the order start, end, range, top, log.
    const FilterScaleStrings at{7, 8, 9, 10, 11};
    CFilScale dlg;
    FillFilterScale(dlg, s, at);
    EXPECT_EQ(dlg.m_nScale, 0);
    EXPECT_DOUBLE_EQ(dlg.m_dStart, 100);
    EXPECT_DOUBLE_EQ(dlg.m_dEnd, 11025);
    EXPECT_DOUBLE_EQ(dlg.m_dRange, 160);
    EXPECT_DOUBLE_EQ(dlg.m_dOffset, 20); // an empty top opens as 20 dB
    s[11] = "";
    FillFilterScale(dlg, s, at);
    EXPECT_EQ(dlg.m_nScale, 1); // anything but "0" is the log axis

    dlg.m_nScale = 1;
    dlg.m_dOffset = 20;
    // Numbers go back with six decimals and the axis as a bare digit, so the top that was empty is
    // now an explicit "20.000000".
    StoreFilterScale(dlg, s, at);
    EXPECT_EQ(s[11], "1");
    EXPECT_EQ(s[10], "20.000000");
    EXPECT_EQ(s[7], "100.000000");
}

TEST_F(FilScaleTest, LogAxisRefusesAStartOfZeroOrBelow) {
    struct Row {
        const char* start;
        const char* box; // empty: accepted
    } rows[] = {
        {"0", "Start Frequency shold not be zero"},
        {"abc", "Start Frequency shold not be zero"}, // reads as 0
        {"-5", "Start Frequency should be a positive value"},
        {"10", ""},
    };
    for (const Row& r : rows) {
        CFilScale dlg;
        dlg.m_nScale = 1;
        dlg.m_dRange = 160;
        bool stayedOpen = false;
        const int result = Run(dlg, [&](CDialog& d) {
            EXPECT_EQ(fw::DlgSetText(&d, "1074", r.start), "");
            EXPECT_EQ(fw::DlgPress(&d, "OK"), "");
            // Must be read inside the callback: once it returns, Run cancels a dialog that is
            // still open.
            stayedOpen = !d.IsEnded();
        });
        // Taken for accepted rows too, so the next row's first entry is its own.
        const auto log = fw::TakeMessageBoxLog();
        if (*r.box) {
            EXPECT_TRUE(stayedOpen) << r.start;
            EXPECT_NE(result, IDOK);
            // Fatal, because front() on an empty log is undefined.
            ASSERT_FALSE(log.empty()) << r.start;
            EXPECT_EQ(log.front().text, r.box);
        } else {
            EXPECT_EQ(result, IDOK) << r.start;
            EXPECT_DOUBLE_EQ(dlg.m_dStart, 10);
        }
    }
}

TEST_F(FilScaleTest, LinearAxisAcceptsAStartOfZeroAndEnablesTheEnd) {
    CFilScale dlg;
    dlg.m_nScale = 0;
    bool endEnabled = false;
    const int result = Run(dlg, [&](CDialog& d) {
        // Read while the dialog is up, before anything is typed, so it reflects only the linear
        // axis set above.
        endEnabled = d.GetDlgItem(1075)->IsWindowEnabled();
        fw::DlgSetText(&d, "1074", "0");
        fw::DlgSetText(&d, "1075", "5000");
        fw::DlgPress(&d, "OK");
    });
    EXPECT_TRUE(endEnabled);
    EXPECT_EQ(result, IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_dEnd, 5000);
}

} // namespace
