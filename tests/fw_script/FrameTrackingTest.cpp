// Window frames under the mouse: MDI child frames and dialogs move by their
// caption and size by their border, the caption's buttons minimise,
// maximise, restore and close, and new child frames cascade inside the
// client area.
#include "tests/fw_script/RawInput.h"

namespace rawinput {
namespace {

// A child frame that asks for the program's child frame size, 800 x 600.
class CBigChild : public CMDIChildWnd {
  public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        cs.cx = 800;
        cs.cy = 600;
        return CMDIChildWnd::PreCreateWindow(cs);
    }
};

class FrameTest : public RawInputTest {
  protected:
    CMDIChildWnd* NewChild(const char* title) {
        auto* child = new CBigChild;
        EXPECT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CFrameWnd::rectDefault, Frame()));
        fw::PumpUntilIdle();
        return child;
    }
    static CRect Screen(CWnd* w) {
        CRect r;
        w->GetWindowRect(&r);
        return r;
    }
    // The centre of a caption button of the window, on the screen.
    static CPoint Button(CWnd* w, UINT hit) {
        return fw::CaptionButtonRect(w, hit).CenterPoint() + Screen(w).TopLeft();
    }
    static CPoint CaptionPoint(CWnd* w) { return Screen(w).TopLeft() + CPoint(40, 10); }
    CRect ClientArea() {
        CRect r;
        Frame()->MDIClient()->GetClientRect(&r);
        return r;
    }
};

TEST_F(FrameTest, AChildFrameMovesByItsCaptionAndEscPutsItBack) {
    CMDIChildWnd* child = NewChild("One");
    CRect before = child->m_rect;
    EXPECT_EQ(Run(DragFromTo(CaptionPoint(child), CaptionPoint(child) + CPoint(50, 30))), "");
    EXPECT_EQ(child->m_rect,
              CRect(before.left + 50, before.top + 30, before.right + 50, before.bottom + 30));

    // Esc while dragging: back where it was.
    before = child->m_rect;
    CPoint from = CaptionPoint(child), to = from + CPoint(-30, 40);
    EXPECT_EQ(Run(Move(from) + Down(from) + Move(to) + Key("Esc") + Up(to)), "");
    EXPECT_EQ(child->m_rect, before);
}

TEST_F(FrameTest, AChildFrameSizesByItsBorderNoSmallerThanItsMinimum) {
    CMDIChildWnd* child = NewChild("One");
    CRect before = child->m_rect;
    CRect s = Screen(child);
    // The border shows against the grey client area behind it: a dark
    // outline round a face-coloured band, three pixels in all.
    const fw::Surface& screen = fw::automation::Screen();
    const int y = s.top + s.Height() / 2;
    EXPECT_EQ(screen.Get(s.left - 1, y) & 0xFFFFFF, 0x808080u) << "the client area";
    EXPECT_EQ(screen.Get(s.left, y) & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(screen.Get(s.left + 2, y) & 0xFFFFFF, 0xD4D0C8u);
    EXPECT_EQ(screen.Get(s.right - 1, y) & 0xFFFFFF, 0x404040u);
    EXPECT_EQ(screen.Get(s.left + 40, s.bottom - 2) & 0xFFFFFF, 0xD4D0C8u);
    CPoint corner(s.right - 1, s.bottom - 1);
    EXPECT_EQ(Run(DragFromTo(corner, corner + CPoint(-100, -50))), "");
    EXPECT_EQ(child->m_rect,
              CRect(before.left, before.top, before.right - 100, before.bottom - 50));

    // The left edge dragged far to the right: the width stops at the minimum
    // (three caption buttons, the frame and some room for the title) and the
    // right edge stays.
    s = Screen(child);
    CPoint left(s.left + 1, s.top + s.Height() / 2);
    int right = child->m_rect.right;
    EXPECT_EQ(Run(DragFromTo(left, CPoint(s.right + 200, left.y))), "");
    EXPECT_EQ(child->m_rect.right, right);
    EXPECT_EQ(child->m_rect.Width(), 3 * 16 + 2 * 3 + 40);
}

TEST_F(FrameTest, CaptionButtonsMaximiseRestoreMinimiseAndClose) {
    CMDIChildWnd* child = NewChild("One");
    CRect normal = child->m_rect;
    EXPECT_EQ(Run(ClickAt(Button(child, HTMAXBUTTON))), "");
    EXPECT_TRUE(child->IsZoomed());
    EXPECT_EQ(child->m_rect, ClientArea());
    EXPECT_EQ(Run(ClickAt(Button(child, HTMAXBUTTON))), ""); // now the restore button
    EXPECT_FALSE(child->IsZoomed());
    EXPECT_EQ(child->m_rect, normal);

    // Minimised: a caption-high bar at the bottom left of the client area.
    EXPECT_EQ(Run(ClickAt(Button(child, HTMINBUTTON))), "");
    EXPECT_TRUE(child->IsIconic());
    EXPECT_EQ(child->m_rect,
              CRect(0, ClientArea().bottom - (2 * 3 + 18), 160, ClientArea().bottom));
    EXPECT_EQ(Run(ClickAt(Button(child, HTMINBUTTON))), ""); // its restore button
    EXPECT_FALSE(child->IsIconic());
    EXPECT_EQ(child->m_rect, normal);

    // A press that leaves the button before the release does nothing.
    CPoint close = Button(child, HTCLOSE);
    EXPECT_EQ(Run(DragFromTo(close, close + CPoint(0, 80))), "");
    EXPECT_TRUE(CWnd::IsWindow(child));
    EXPECT_EQ(Run(ClickAt(close)), "");
    EXPECT_FALSE(CWnd::IsWindow(child));
}

TEST_F(FrameTest, ADoubleClickOnTheCaptionMaximisesAndRestores) {
    CMDIChildWnd* child = NewChild("One");
    CRect normal = child->m_rect;
    CPoint p = CaptionPoint(child);
    EXPECT_EQ(Run(ClickAt(p) + ClickAt(p)), "");
    EXPECT_TRUE(child->IsZoomed());
    p = CaptionPoint(child);
    EXPECT_EQ(Run(ClickAt(p) + ClickAt(p)), "");
    EXPECT_FALSE(child->IsZoomed());
    EXPECT_EQ(child->m_rect, normal);
}

TEST_F(FrameTest, NewChildFramesCascadeAndStayInsideTheClientArea) {
    CRect area = ClientArea();
    std::vector<CRect> rects;
    for (int i = 0; i < 12; ++i)
        rects.push_back(NewChild("Child")->m_rect);
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_LE(rects[i].bottom, area.bottom) << i;
        EXPECT_LE(rects[i].right, area.right) << i;
        EXPECT_EQ(rects[i].Size(), CSize(800, 600)) << i;
    }
    // Down and to the right by a caption and a little, then back to the top left.
    EXPECT_EQ(rects[0].TopLeft(), CPoint(0, 0));
    EXPECT_EQ(rects[1].TopLeft(), CPoint(22, 22));
    int fit = (area.Height() - 600) / 22 + 1; // places before the next would not fit
    EXPECT_EQ(rects[static_cast<size_t>(fit)].TopLeft(), CPoint(0, 0));
}

TEST_F(FrameTest, ADialogMovesByItsCaptionAndAResizableOneSizesByItsBorder) {
    std::map<int, CRect> at = DialogGeometry();
    CRect dlg = at[0];
    CPoint caption = dlg.TopLeft() + CPoint(30, 10);
    CPoint corner(dlg.right - 1, dlg.bottom - 1);
    CRect moved, sized;
    auto grab = [](CRect& into) {
        if (!CDialog::ModalDialogs().empty()) CDialog::ModalDialogs().back()->GetWindowRect(&into);
    };
    std::string script = "command " + std::to_string(kCmdDialog) + "\n" +
                         DragFromTo(caption, caption + CPoint(-100, -60)) + "idle\n" +
                         DragFromTo(corner + CPoint(-100, -60), corner + CPoint(-60, -40)) +
                         "idle\n" + Key("Esc");
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (line == 10) grab(moved);
                      if (line == 18) grab(sized);
                  }),
              "");
    EXPECT_EQ(moved, CRect(dlg.left - 100, dlg.top - 60, dlg.right - 100, dlg.bottom - 60));
    EXPECT_EQ(sized, CRect(moved.left, moved.top, moved.right + 40, moved.bottom + 20));
    EXPECT_EQ(g_seen.dialogResult, IDCANCEL);
}

// A window that draws its own pointer marks and wants no cursor.
class CNoCursorWnd : public CWnd {
  public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSEMOVE) ::SetCursor(nullptr);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(FrameTest, ThePointerShowsSizingArrowsOnBordersAndCanBeHiddenByAWindow) {
    CMDIChildWnd* child = NewChild("One");
    CRect s = Screen(child);
    fw::HeadlessHost& host = fw::automation::Host();
    const struct {
        CPoint at;
        fw::CursorShape shape;
    } cases[] = {
        {CPoint(s.right - 1, s.top + s.Height() / 2), fw::CursorShape::SizeWE},
        {CPoint(s.left + s.Width() / 2, s.bottom - 2), fw::CursorShape::SizeNS},
        {CPoint(s.right - 1, s.bottom - 1), fw::CursorShape::SizeNWSE},
        {CPoint(s.left + 1, s.bottom - 1), fw::CursorShape::SizeNESW},
        {CaptionPoint(child), fw::CursorShape::Arrow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(Move(c.at)), "");
        EXPECT_EQ(host.LastCursor(), c.shape) << c.at.x << "," << c.at.y;
    }
    CNoCursorWnd own;
    ASSERT_TRUE(own.CreateEx(0, nullptr, "own", WS_POPUP | WS_VISIBLE, CRect(700, 500, 800, 600),
                             nullptr, 0));
    EXPECT_EQ(Run(Move(CPoint(750, 550))), "");
    EXPECT_EQ(host.LastCursor(), fw::CursorShape::None);
    own.DestroyWindow();
}

} // namespace
} // namespace rawinput
