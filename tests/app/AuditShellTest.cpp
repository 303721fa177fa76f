// The shell windows at work: the splash's message filter, the logo that the
// MDI client paints with its raster operation, and the caption rule of the
// main and child frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ChildFrm.h"
#include "app/MainFrm.h"
#include "app/PelkApp.h"
#include "app/ShellWnds.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "res/Resources.h"
#include "schematic/PelkDoc.h"
#include "tests/support/AppFixture.h"

namespace fs = std::filesystem;

namespace {

// The program with the standard part library; message boxes are answered
// No or OK.
class AuditShell : public testkit::AppFixture {
  protected:
    AuditShell() : AppFixture("audit_shell") {}

    void SetUp() override {
        AppFixture::SetUp();
        std::ofstream(ini) << "[Library]\r\nLIB0=" VELMORA_SOURCE_DIR "/library/VMCMP1.ZPT\r\n";
        AnswerBoxesNoOrOk();
    }
    // A plain start: the splash shows and a new schematic opens.
    void Start() {
        MakeApp();
        ASSERT_TRUE(app->InitInstance());
        fw::PumpUntilIdle();
    }
    CMainFrame* Main() { return static_cast<CMainFrame*>(app->m_pMainWnd); }
    static std::string Title(CWnd* w) {
        CString t;
        w->GetWindowText(t);
        return t.GetString();
    }
};

// Presses of any key or button, in the client or non-client area, hide the
// splash; releases and moves do not.  The filter never swallows the message,
// and one aimed at the splash goes on to the main window.
TEST_F(AuditShell, SplashFilterHidesOnPressesOnly) {
    struct Case {
        UINT message;
        bool hides;
    } cases[] = {{WM_KEYDOWN, true},       {WM_SYSKEYDOWN, true},    {WM_LBUTTONDOWN, true},
                 {WM_RBUTTONDOWN, true},   {WM_MBUTTONDOWN, true},   {WM_NCLBUTTONDOWN, true},
                 {WM_NCRBUTTONDOWN, true}, {WM_NCMBUTTONDOWN, true}, {WM_KEYUP, false},
                 {WM_LBUTTONUP, false},    {WM_MOUSEMOVE, false},    {WM_CHAR, false},
                 {WM_LBUTTONDBLCLK, false}};
    for (const Case& c : cases) {
        Start();
        CSplashWnd* splash = CSplashWnd::Current();
        ASSERT_NE(splash, nullptr) << std::hex << c.message;
        MSG msg{};
        msg.hwnd = splash;
        msg.message = c.message;
        EXPECT_FALSE(CSplashWnd::FilterAppMessage(&msg)) << std::hex << c.message;
        fw::PumpUntilIdle();
        EXPECT_EQ(CSplashWnd::Current() == nullptr, c.hides) << std::hex << c.message;
        if (c.hides) {
            EXPECT_EQ(msg.hwnd, Main()) << std::hex << c.message;
        }
        TearDown();
        SetUp();
    }
    // With no splash the filter leaves every message alone.
    MSG msg{};
    msg.message = WM_KEYDOWN;
    EXPECT_FALSE(CSplashWnd::FilterAppMessage(&msg));
    EXPECT_EQ(msg.hwnd, nullptr);
}

// A middle-button click from the host hides the splash on its way.
TEST_F(AuditShell, MiddleClickFromTheHostHidesTheSplash) {
    Start();
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    host.MouseMove(500, 400);
    fw::PumpUntilIdle();
    EXPECT_NE(CSplashWnd::Current(), nullptr) << "a move is no press";
    host.MouseDown(500, 400, fw::MouseButton::Middle);
    host.MouseUp(500, 400, fw::MouseButton::Middle);
    fw::PumpUntilIdle();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

// The MDI client shows the logo centred (truncating halves) with the raster
// operation 0xB8074A: light grey where the logo is black, the client's own
// background where it is white; resizing keeps it centred, and a client
// smaller than the logo shows its middle, clipped.
TEST_F(AuditShell, ClientLogoIsPaintedCentredThroughItsRasterOperation) {
    Start();
    fw::automation::AdvanceClock(2000); // the splash goes
    while (!Main()->MDIChildren().empty())
        Main()->MDIChildren().back()->SendMessage(WM_CLOSE);
    fw::PumpUntilIdle();
    auto logo = ProgramBitmap(IDB_MDI_LOGO);
    ASSERT_TRUE(logo);
    ASSERT_EQ(logo->Width(), 209);
    ASSERT_EQ(logo->Height(), 51);
    CWnd* client = Main()->MDIClient();
    ASSERT_NE(client, nullptr);

    const CSize frames[] = {CSize(1024, 768), CSize(701, 500), CSize(180, 160)};
    std::uint32_t background = 0xC0C0C0;
    for (CSize size : frames) {
        Main()->MoveWindow(0, 0, size.cx, size.cy);
        client->Invalidate();
        const fw::Surface& screen = fw::automation::Screen();
        CRect rc;
        client->GetClientRect(&rc);
        ASSERT_GT(rc.Width(), 0) << size.cx;
        POINT origin{0, 0};
        client->ClientToScreen(&origin);
        const int left = (rc.Width() - 209) / 2, top = (rc.Height() - 51) / 2;
        // The background: a corner of the full-size client, which the logo
        // does not reach.
        if (size.cx == 1024) background = screen.Get(origin.x, origin.y) & 0xFFFFFF;
        ASSERT_NE(background, 0xC0C0C0u);
        int checked = 0;
        for (int y = 0; y < 51; ++y)
            for (int x = 0; x < 209; ++x) {
                const int cx = left + x, cy = top + y;
                if (cx < 0 || cy < 0 || cx >= rc.Width() || cy >= rc.Height()) continue;
                const std::uint32_t want = logo->Get(x, y) == 0 ? 0xC0C0C0u : background;
                ASSERT_EQ(screen.Get(origin.x + cx, origin.y + cy) & 0xFFFFFF, want)
                    << "frame " << size.cx << "x" << size.cy << ", logo pixel (" << x << ", " << y
                    << ")";
                ++checked;
            }
        EXPECT_GT(checked, 0) << size.cx;
    }
}

// Captions: the main frame shows the product line and the active document;
// a schematic frame that is its document's only window follows the
// document's title, and no frame ever shows ":1" numbering.
TEST_F(AuditShell, CaptionsFollowTheTitleRule) {
    Start();
    CPelkDoc* doc = app->SchematicDocument();
    ASSERT_NE(doc, nullptr);
    CFrameWnd* schematic = Main()->MDIGetActive();
    ASSERT_NE(schematic, nullptr);
    EXPECT_EQ(Title(schematic), "Untitled1");
    EXPECT_EQ(Title(Main()), "Velmora Ulvet Edition - Untitled1");
    doc->SetTitle("every.VL2");
    fw::PumpUntilIdle();
    EXPECT_EQ(Title(schematic), "every.VL2");
    EXPECT_EQ(Title(Main()), "Velmora Ulvet Edition - every.VL2");
    EXPECT_EQ(Title(schematic).find(':'), std::string::npos);
}

} // namespace
