// Message maps, the queue, timers, capture and mouse input.
#include <thread>
#include <vector>

#include "WndTestEnv.h"

namespace {

// Checks how messages reach windows: through message maps, the queue, timers, capture and mouse
// clicks. The windows log what they receive in g_log, and a test compares the whole list, so a
// missing, extra or misplaced message fails. Input and time come from the headless host and take
// effect when the queue is pumped or the clock is advanced. The last tests use their own windows
// for boxes raised during a paint or from another thread, and for a popup that deletes itself.
std::vector<std::string> g_log;

class BaseWnd : public CWnd {
  public:
    // Draws nothing, but CPaintDC marks the window as painted; without it the paint request would
    // stay open.
    void OnPaint() { CPaintDC dc(this); }
    // The handlers return different numbers (11, 12 and 22), so the result of SendMessage tells
    // which one answered.
    LRESULT OnUser1(WPARAM w, LPARAM) {
        g_log.push_back("base user1 " + std::to_string(w));
        return 11;
    }
    LRESULT OnUser2(WPARAM, LPARAM) {
        g_log.push_back("base user2");
        return 12;
    }
    // Logs the clock as well, so a test can check when a timer fired as well as how often.
    void OnTimer(UINT_PTR id) {
        g_log.push_back("timer " + std::to_string(id) + " at " + std::to_string(GetTickCount()));
    }
    void OnMouseMove(UINT, CPoint p) {
        g_log.push_back(Name() + " move " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void OnLButtonDown(UINT, CPoint) { g_log.push_back(Name() + " down"); }
    void OnLButtonDblClk(UINT, CPoint) { g_log.push_back(Name() + " dblclk"); }
    void OnLButtonUp(UINT, CPoint) { g_log.push_back(Name() + " up"); }
    // The window's title is its name in the log, which tells the parent and its two children
    // apart.
    std::string Name() const { return std::string(m_windowText.GetString()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_USER + 1, OnUser1)
ON_MESSAGE(WM_USER + 2, OnUser2)
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
  public:
    // Hides the base method rather than overriding it; the choice between the two is made by the
    // message maps.
    LRESULT OnUser2(WPARAM, LPARAM) {
        g_log.push_back("derived user2");
        return 22;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
ON_MESSAGE(WM_USER + 2, OnUser2)
END_MESSAGE_MAP()

class MessagesTest : public WndTest {
  protected:
    void SetUp() override {
        WndTest::SetUp();
        // The log is shared by all tests in this file, so each one starts by emptying it.
        g_log.clear();
    }
    // A top-level window with a child, both visible.
    void MakeWindows(UINT classStyle = CS_DBLCLKS) {
        // Without CS_DBLCLKS in the class style a window gets no double-click messages, so one
        // case passes 0 here.
        LPCTSTR cls = AfxRegisterWndClass(classStyle);
        ASSERT_TRUE(
            top.CreateEx(0, cls, "top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(
            a.CreateEx(0, cls, "a", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), &top, 1));
        ASSERT_TRUE(
            b.CreateEx(0, cls, "b", WS_CHILD | WS_VISIBLE, CRect(200, 10, 300, 110), &top, 2));
    }
    // Members, so the objects still exist when TearDown destroys their windows.
    DerivedWnd top, a, b;
};

TEST_F(MessagesTest, MessageMapsChainToTheBaseClassAndDerivedEntriesWin) {
    MakeWindows();
    EXPECT_EQ(top.SendMessage(WM_USER + 1, 5), 11); // only the base handles it
    EXPECT_EQ(top.SendMessage(WM_USER + 2), 22);    // the derived entry comes first
    EXPECT_EQ(top.SendMessage(WM_USER + 3), 0);     // nobody: default processing
    EXPECT_EQ(g_log, (std::vector<std::string>{"base user1 5", "derived user2"}));
}

// A sent message runs at once and overtakes the posted ones: 9 is logged while 1, 2 and 3 still
// wait.
TEST_F(MessagesTest, PostedMessagesComeInOrderAndSendIsSynchronous) {
    MakeWindows();
    top.PostMessage(WM_USER + 1, 1);
    top.PostMessage(WM_USER + 1, 2);
    // Another thread's posts join the same queue.
    std::thread worker([&] { ::PostMessage(&top, WM_USER + 1, 3, 0); });
    // Joining first makes sure the third post is in the queue before it is pumped.
    worker.join();
    top.SendMessage(WM_USER + 1, 9);
    EXPECT_EQ(g_log, (std::vector<std::string>{"base user1 9"}));
    fw::PumpUntilIdle();
    EXPECT_EQ(g_log, (std::vector<std::string>{"base user1 9", "base user1 1", "base user1 2",
                                               "base user1 3"}));
}

// The object is deleted while its message is still queued. Delivering it would use freed memory,
// so the queue has to drop it.
TEST_F(MessagesTest, PostedMessagesToADestroyedWindowAreDropped) {
    auto* w = new DerivedWnd;
    ASSERT_TRUE(w->CreateEx(0, nullptr, "w", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    w->PostMessage(WM_USER + 1, 1);
    w->DestroyWindow();
    delete w;
    fw::PumpUntilIdle();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(MessagesTest, TimersFireByTheHeadlessClock) {
    MakeWindows();
    // Set before the timers start, so they count from 1000: timer 7 is first due at 1100 and timer
    // 8 at 1250.
    host.SetClock(1000);
    a.SetTimer(7, 100);
    a.SetTimer(8, 250);
    fw::PumpUntilIdle();
    EXPECT_TRUE(g_log.empty()) << "nothing is due before the clock moves";
    // One large step must still fire each timer at its own due time and in order, not all together
    // at 1300.
    fw::automation::AdvanceClock(300);
    EXPECT_EQ(g_log, (std::vector<std::string>{"timer 7 at 1100", "timer 7 at 1200",
                                               "timer 8 at 1250", "timer 7 at 1300"}));
    g_log.clear();
    a.KillTimer(7);
    fw::automation::AdvanceClock(300);
    // The clock goes from 1300 to 1600. Timer 8 last fired at 1250, so it is due once, at 1500.
    EXPECT_EQ(g_log, (std::vector<std::string>{"timer 8 at 1500"}));
    g_log.clear();
    // A destroyed window's timers go with it.
    a.DestroyWindow();
    fw::automation::AdvanceClock(1000);
    EXPECT_TRUE(g_log.empty());
}

// Each move is pumped before the capture changes, so it is delivered under the state it was meant
// for. The captured point (260, 60) becomes (250, 50) for a, outside its 100 by 100 area but still
// delivered.
TEST_F(MessagesTest, CaptureSendsTheMouseToTheCapturingWindow) {
    MakeWindows();
    host.MouseMove(250, 50); // over b
    fw::PumpUntilIdle();
    a.SetCapture();
    host.MouseMove(260, 60); // still over b, but a has the mouse
    fw::PumpUntilIdle();
    CWnd::ReleaseCapture();
    host.MouseMove(270, 70);
    fw::PumpUntilIdle();
    // a's client origin is (10, 10): b's point comes in a's coordinates.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b move 50,40", "a move 250,50", "b move 70,60"}));
}

// Describes a second press by its delay in milliseconds and its sideways distance in pixels from
// the first.
struct ClickCase {
    const char* name;
    UINT classStyle;
    DWORD gapMs;
    int dx;
    bool secondIsDouble;
};

// Takes the windows from MessagesTest and adds the parameter to them.
class DoubleClickTest : public MessagesTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClickTest, SecondPressIsADoubleClickOnlyWhenCloseInTimeAndPlace) {
    const ClickCase& c = GetParam();
    MakeWindows(c.classStyle);
    host.SetClock(5000);
    host.MouseDown(50, 50);
    host.MouseUp(50, 50);
    fw::PumpUntilIdle();
    host.AdvanceClock(c.gapMs);
    host.MouseDown(50 + c.dx, 50);
    host.MouseUp(50 + c.dx, 50);
    fw::PumpUntilIdle();
    std::vector<std::string> downs;
    // Keeps the presses and drops the releases, which are the same in every case.
    for (auto& s : g_log)
        if (s.find("down") != std::string::npos || s.find("dblclk") != std::string::npos)
            downs.push_back(s);
    EXPECT_EQ(downs,
              (std::vector<std::string>{"a down", c.secondIsDouble ? "a dblclk" : "a down"}));
}

// The limits belong to the double click: 500 ms and 2 pixels still count, while 501 ms or 3 pixels
// start a new click. The last case is quick and close, but its class does not ask for double
// clicks.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickTest,
                         ::testing::Values(ClickCase{"quick", CS_DBLCLKS, 200, 0, true},
                                           ClickCase{"limit", CS_DBLCLKS, 500, 2, true},
                                           ClickCase{"slow", CS_DBLCLKS, 501, 0, false},
                                           ClickCase{"far", CS_DBLCLKS, 100, 3, false},
                                           ClickCase{"noclassstyle", 0, 100, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// All three presses share one time and place. The second uses up the first, so the third must not
// pair with it and become another double click.
TEST_F(MessagesTest, ThirdQuickPressStartsAFreshClick) {
    MakeWindows();
    for (int i = 0; i < 3; ++i) {
        host.MouseDown(50, 50);
        host.MouseUp(50, 50);
    }
    fw::PumpUntilIdle();
    std::vector<std::string> downs;
    for (auto& s : g_log)
        if (s.find("up") == std::string::npos && s.find("move") == std::string::npos)
            downs.push_back(s);
    EXPECT_EQ(downs, (std::vector<std::string>{"a down", "a dblclk", "a down"}));
}

// The parent must not receive the press either, so the log stays empty.
TEST_F(MessagesTest, MouseInputSkipsDisabledWindows) {
    MakeWindows();
    a.EnableWindow(FALSE);
    host.MouseDown(50, 50);
    fw::PumpUntilIdle();
    EXPECT_TRUE(g_log.empty());
}

// ---------------------------------------------------------------------------

class PaintBoxWnd : public CWnd {
  public:
    // The count goes up before the box is raised, so the text built in the hook shows whether the
    // box came after that paint.
    void OnPaint() {
        CPaintDC dc(this);
        ++paints;
        // Raised while painting: must wait until the paint is over.
        fw::ShowBox("Bad value", "", 0);
        dc.FillSolidRect(CRect(0, 0, 5, 5), RGB(255, 0, 0));
    }
    int paints = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintBoxWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(WndTest, BoxRaisedWhilePaintingIsShownOnceAfterThePaint) {
    std::vector<std::string> shown;
    PaintBoxWnd w;
    fw::SetMessageBoxHook([&](const std::string& text, const std::string&, UINT) {
        // Adds "while painting" if the box comes too early, which would make the comparison below
        // fail.
        shown.push_back(text + (fw::IsPainting() ? " while painting" : "") + " after " +
                        std::to_string(w.paints) + " paint");
        return IDOK;
    });
    ASSERT_TRUE(
        w.CreateEx(0, nullptr, "w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    fw::PumpUntilIdle();
    EXPECT_EQ(shown, (std::vector<std::string>{"Bad value after 1 paint"}));
    EXPECT_EQ(fw::PendingBoxCount(), 0u);
    // The paint reached the screen where the window is.
    EXPECT_EQ(host.Screen().Get(2, 2), 0xFF0000u);
}

// A worker cannot wait for an answer from the UI thread, so ShowBox returns the default button
// straight away. The box itself is shown at the next pump, and its answer no longer reaches the
// worker.
TEST_F(WndTest, BoxFromAWorkerThreadWaitsForTheUiThread) {
    std::vector<std::string> shown;
    fw::SetMessageBoxHook([&](const std::string& text, const std::string&, UINT) {
        shown.push_back(text + (fw::IsUiThread() ? " on ui" : " on worker"));
        return IDYES;
    });
    int answer = 0;
    std::thread worker([&] { answer = fw::ShowBox("From worker", "", 0x04 /*yes/no*/); });
    worker.join();
    EXPECT_EQ(answer, IDYES) << "the worker gets the default button at once";
    EXPECT_TRUE(shown.empty());
    fw::PumpUntilIdle();
    EXPECT_EQ(shown, (std::vector<std::string>{"From worker on ui"}));
}

} // namespace

namespace {

// A splash-like popup: deletes itself when its timer hides it.
class Splash : public CWnd {
  public:
    // Tells a test whether the popup still exists without touching an object that may have been
    // deleted.
    static inline Splash* current = nullptr;
    Splash() { current = this; }
    ~Splash() override { current = nullptr; }
    // The base class goes first, and its -1 is passed on to stop the creation. Centring and the
    // timer need the window, which exists by now.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CWnd::OnCreate(cs) == -1) return -1;
        CenterWindow();
        SetTimer(1, 1800);
        return 0;
    }
    // Destroying the window leads to PostNcDestroy, which deletes the object, so nothing may use
    // its members after this call.
    void OnTimer(UINT_PTR) { DestroyWindow(); }
    // The object must be created with new, and its creator must not delete it.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Splash, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(WndTest, PopupWithTimerIsCentredAndGoesAfterItsTime) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480),
                               nullptr, 0));
    auto* splash = new Splash;
    ASSERT_TRUE(splash->CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100),
                                 &owner, 0));
    CRect r;
    splash->GetWindowRect(&r);
    // Centred on the 640 by 480 owner: (640 - 200) / 2 = 220 and (480 - 100) / 2 = 190.
    EXPECT_EQ(r, CRect(220, 190, 420, 290));
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(300, 200)), splash) << "the popup is above its owner";
    // One millisecond short of the 1800 set in OnCreate; the next step reaches it exactly.
    fw::automation::AdvanceClock(1799);
    EXPECT_EQ(Splash::current, splash);
    fw::automation::AdvanceClock(1);
    EXPECT_EQ(Splash::current, nullptr);
    // The same point lay inside the popup before, so finding the owner there shows that the window
    // went along with the object.
    EXPECT_EQ(CWnd::WindowFromPoint(CPoint(300, 200)), &owner);
}

} // namespace
