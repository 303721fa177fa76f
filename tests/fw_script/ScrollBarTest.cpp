// Scroll bars under the mouse, on a list box of 40 items and on the open
// list of a combo box: arrows step a line (and repeat while held), the track
// pages, the thumb drags, and the thumb's length follows the page.
#include "tests/fw_script/RawInput.h"

namespace rawinput {
namespace {

class ScrollBarTest : public RawInputTest {
  protected:
    void SetUp() override {
        RawInputTest::SetUp();
        at = DialogGeometry();
        list = at[kList];
    }
    // The list box's bar: 16 pixels wide inside its 1-pixel border.
    CPoint UpArrow() const { return CPoint(list.right - 1 - 8, list.top + 1 + 8); }
    CPoint DownArrow() const { return CPoint(list.right - 1 - 8, list.bottom - 1 - 8); }
    // The rows the list shows: its client height less its 1-pixel margins,
    // in rows of its font's height.
    int VisibleRows() {
        int rows = 0;
        Run(Open() + "idle\n" + Key("Esc"), [&](int line) {
            if (line != 2 || CDialog::ModalDialogs().empty()) return;
            auto* box = static_cast<CListBox*>(CDialog::ModalDialogs().back()->GetDlgItem(kList));
            CRect c;
            box->GetClientRect(&c);
            rows = (c.Height() - 2) / box->GetItemHeight();
        });
        g_seen = Seen{};
        return rows;
    }
    std::string Open() { return "command " + std::to_string(kCmdDialog) + "\n"; }

    std::map<int, CRect> at;
    CRect list;
};

TEST_F(ScrollBarTest, TheArrowsStepALineAndRepeatWhileHeld) {
    EXPECT_EQ(Run(Open() + ClickAt(DownArrow()) + ClickAt(DownArrow()) + ClickAt(UpArrow()) +
                  Key("Enter")),
              "");
    EXPECT_EQ(g_seen.listTop, 1);

    // Held for a second: one line at the press, one at 400 ms, then one
    // every 50 ms up to 1000 ms: 1 + 1 + 12 lines.
    EXPECT_EQ(Run(Open() + Move(DownArrow()) + Down(DownArrow()) + "wait 1000\n" + Up(DownArrow()) +
                  Key("Enter")),
              "");
    EXPECT_EQ(g_seen.listTop, 14);
}

TEST_F(ScrollBarTest, TheTrackPagesAndTheThumbDrags) {
    int rows = VisibleRows();
    // Just above the down arrow is the track below the thumb.
    CPoint track(DownArrow().x, DownArrow().y - 16);
    EXPECT_EQ(Run(Open() + ClickAt(track) + Key("Enter")), "");
    EXPECT_EQ(g_seen.listTop, rows);

    // The thumb from the top of the track to far below the list: the end.
    CPoint thumb(UpArrow().x, UpArrow().y + 8 + 3);
    EXPECT_EQ(Run(Open() + DragFromTo(thumb, thumb + CPoint(0, 300)) + Key("Enter")), "");
    EXPECT_EQ(g_seen.listTop, 40 - rows);
}

TEST_F(ScrollBarTest, TheThumbIsAsLongAsThePageIsOfTheListAndTheArrowsAreDrawn) {
    int rows = VisibleRows();
    CRect thumb, a1, a2;
    COLORREF arrowInk = 1;
    // Black pixels in the rows two above and two below each arrow's centre:
    // the tip's row holds one, the row beyond the base none.
    int upAbove = -1, upBelow = -1, downAbove = -1, downBelow = -1;
    std::string script = Open() + "idle\n" + Key("Enter");
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (line != 2 || CDialog::ModalDialogs().empty()) return;
                      CWnd* box = CDialog::ModalDialogs().back()->GetDlgItem(kList);
                      fw::ScrollBarParts(box, SB_VERT, a1, a2, thumb);
                      CRect wr;
                      box->GetWindowRect(&wr);
                      const fw::Surface& s = fw::automation::Screen();
                      CPoint c = a1.CenterPoint() + wr.TopLeft();
                      arrowInk = s.Get(c.x, c.y) & 0xFFFFFF;
                      auto black = [&](const CRect& arrow, int dy) {
                          const CPoint m = arrow.CenterPoint() + wr.TopLeft();
                          int n = 0;
                          for (int x = m.x - 7; x <= m.x + 7; ++x)
                              n += (s.Get(x, m.y + dy) & 0xFFFFFF) == 0;
                          return n;
                      };
                      upAbove = black(a1, -2), upBelow = black(a1, 2);
                      downAbove = black(a2, -2), downBelow = black(a2, 2);
                  }),
              "");
    int trackLength = list.Height() - 2 - 2 * 16;
    EXPECT_EQ(thumb.Height(), trackLength * rows / 40);
    EXPECT_EQ(arrowInk, 0u) << "the up arrow's triangle is black";
    EXPECT_EQ(upAbove, 1) << "the up arrow's tip is at its top";
    EXPECT_EQ(upBelow, 0);
    EXPECT_EQ(downAbove, 0);
    EXPECT_EQ(downBelow, 1) << "the down arrow's tip is at its bottom";
}

TEST_F(ScrollBarTest, TheOpenComboListScrollsByItsBarAndStaysOpen) {
    CRect combo = at[kCombo];
    CPoint field = combo.CenterPoint();
    bool openAfterScroll = false, comboHasBar = true;
    int listTop = -1;
    CRect dropped;
    // The open list hangs below the field; its bar's down arrow is at its
    // bottom right.
    std::string script = Open() + ClickAt(field) + "idle\n";
    EXPECT_EQ(Run(script + Key("Esc") + Key("Esc"),
                  [&](int line) {
                      if (line != 5 || CDialog::ModalDialogs().empty()) return;
                      comboHasBar =
                          (CDialog::ModalDialogs().back()->GetDlgItem(kCombo)->GetStyle() &
                           (WS_VSCROLL | WS_HSCROLL)) != 0;
                      for (CWnd* c : CDialog::ModalDialogs().back()->GetChildren())
                          if (c->GetDlgCtrlID() == 0xFFFF && dynamic_cast<CListBox*>(c))
                              c->GetWindowRect(&dropped);
                  }),
              "");
    ASSERT_FALSE(dropped.IsRectEmpty());
    CPoint down(dropped.right - 1 - 8, dropped.bottom - 1 - 8);
    EXPECT_EQ(
        Run(script + ClickAt(down) + ClickAt(down) + "idle\n" + Key("Esc") + Key("Esc"),
            [&](int line) {
                if (line != 12 || CDialog::ModalDialogs().empty()) return;
                auto* box =
                    static_cast<CComboBox*>(CDialog::ModalDialogs().back()->GetDlgItem(kCombo));
                openAfterScroll = box->GetDroppedState() != 0;
                for (CWnd* c : CDialog::ModalDialogs().back()->GetChildren())
                    if (auto* l = dynamic_cast<CListBox*>(c); l && c->GetDlgCtrlID() == 0xFFFF)
                        listTop = l->GetTopIndex();
            }),
        "");
    EXPECT_TRUE(openAfterScroll);
    EXPECT_EQ(listTop, 2);
    EXPECT_FALSE(comboHasBar) << "the bar is the open list's, not the field's";
}

TEST_F(ScrollBarTest, AFocusedListWithoutASelectionFramesItsFirstItem) {
    // Tab from the field to the check box, then to the list.
    int dotted = 0;
    EXPECT_EQ(Run(Open() + Key("Tab") + Key("Tab") + "idle\n" + Key("Esc"),
                  [&](int line) {
                      if (line != 6 || CDialog::ModalDialogs().empty()) return;
                      auto* box =
                          static_cast<CListBox*>(CDialog::ModalDialogs().back()->GetDlgItem(kList));
                      if (CWnd::GetFocus() != box) return;
                      CRect item;
                      box->GetItemRect(0, &item);
                      box->ClientToScreen(&item);
                      const fw::Surface& s = fw::automation::Screen();
                      // The item's top edge is not all field white.
                      for (int x = item.left + 2; x < item.right - 2; ++x)
                          dotted += (s.Get(x, item.top) & 0xFFFFFF) != 0xFFFFFF;
                  }),
              "");
    EXPECT_GT(dotted, 10);
}

} // namespace
} // namespace rawinput
