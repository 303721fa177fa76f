// Menus under the mouse and the keyboard: a click on a title opens a menu
// that stays open, submenus cascade, Esc, Left and Right move through the
// menus, greyed popups stay shut, and the status bar shows the prompts.
#include "tests/fw_script/RawInput.h"

namespace rawinput {
namespace {

// Positions counted from 0, in the menu bar and then in the Edit popup, where Delete is 0 and Copy
// is 1. The helpers below turn them into pixels, so a reordered menu moves every click that uses
// them.
constexpr int kFileTitle = 0, kEditTitle = 1, kToolsTitle = 2;
constexpr int kEditMoveToLayer = 2, kEditGreyed = 3;

// The tests aim at pixels worked out from the menu's layout and read the menu's state from the
// callback of Run, while the script is still going. The callback's line numbers count script lines
// from 1: ClickAt takes three, Key two, Move and "idle" one each. Adding a step to a script shifts
// each number after it.
class MenuTest : public RawInputTest {
  protected:
    CRect Title(int t) { return fw::MenuBarTitleRect(Frame(), t); }
    CMenu* PopupOf(int t) { return Frame()->GetMenu()->GetSubMenu(t); }
    // The centre of item i of the popup that opens below title t (no
    // separator before the item).
    CPoint ItemOfTitle(int t, int i) {
        // Rows are 18 high and start 3 pixels below the title, and the 9 aims at the middle of a
        // row. Item 2 is thus hit at bottom + 3 + 36 + 9 = bottom + 48.
        return CPoint(Title(t).left + 30, Title(t).bottom + 3 + 18 * i + 9);
    }
    // The centre of item j of the submenu of item i of title t's popup.
    CPoint SubItem(int t, int i, int j) {
        // The popup's width has to be asked for, since the submenu's place depends on it.
        CSize popup = fw::MenuPopupSize(*PopupOf(t));
        int parentTop = Title(t).bottom + 3 + 18 * i;
        // The submenu overlaps its parent by 3 pixels and its first row is level with the parent's
        // item, so no 3 is added again going down. For i = 2 and j = 1, y is bottom + 39 + 18 + 9
        // = bottom + 66.
        return CPoint(Title(t).left + popup.cx - 3 + 30, parentTop + 18 * j + 9);
    }
    COLORREF ScreenPixel(CPoint p) {
        std::uint32_t v = fw::automation::Screen().Get(p.x, p.y);
        // The surface keeps red in the high byte and COLORREF keeps it in the low one, so 0x0A246A
        // has to become RGB(10, 36, 106) before colours can be compared.
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
};

TEST_F(MenuTest, AClickOnATitleOpensAMenuThatStaysOpenUntilAnItemIsClicked) {
    int levels = -1, title = -2;
    COLORREF titleColour = 0;
    std::string script =
        ClickAt(Title(kEditTitle).CenterPoint()) + "idle\n" + ClickAt(ItemOfTitle(kEditTitle, 0));
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (line != 4) return;
                      levels = fw::OpenMenuLevels();
                      fw::OpenMenuBarFrame(&title);
                      titleColour = ScreenPixel(Title(kEditTitle).TopLeft() + CPoint(2, 3));
                  }),
              "");
    EXPECT_EQ(levels, 1) << "the menu stays open after the release";
    EXPECT_EQ(title, kEditTitle);
    EXPECT_EQ(titleColour, RGB(10, 36, 106)) << "the open title is highlighted";
    EXPECT_EQ(g_seen.commands, (std::vector<UINT>{kCmdDelete}));
    EXPECT_EQ(fw::OpenMenuLevels(), 0);
}

TEST_F(MenuTest, PressDragAndReleaseOnAnItemChoosesIt) {
    CPoint title = Title(kEditTitle).CenterPoint(), item = ItemOfTitle(kEditTitle, 1);
    std::string xy = std::to_string(item.x) + " " + std::to_string(item.y) + "\n";
    // One press and one release for the whole gesture, unlike two ClickAt calls: the button is
    // still down when the pointer reaches the item, and the release chooses it.
    EXPECT_EQ(Run("pointer-down " + std::to_string(title.x) + " " + std::to_string(title.y) +
                  "\npointer-move " + xy + "pointer-up " + xy),
              "");
    EXPECT_EQ(g_seen.commands, (std::vector<UINT>{kCmdCopy}));
}

TEST_F(MenuTest, ASubmenuOpensWhenItsItemIsPointedAtAndItsItemsChoose) {
    int levels = -1;
    std::string script = ClickAt(Title(kEditTitle).CenterPoint()) +
                         Move(ItemOfTitle(kEditTitle, kEditMoveToLayer)) + "idle\n" +
                         ClickAt(SubItem(kEditTitle, kEditMoveToLayer, 1));
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (line == 5) levels = fw::OpenMenuLevels();
                  }),
              "");
    EXPECT_EQ(levels, 2);
    EXPECT_EQ(g_seen.commands, (std::vector<UINT>{kCmdLayer1}));
}

TEST_F(MenuTest, TheKeyboardWalksTitlesAndSubmenus) {
    // Alt+E opens Edit with its first item highlighted; Down Down to "Move
    // to Layer", Right opens its submenu, Down and Enter choose Layer 1.
    int levels = -1, hot = -2;
    std::string script = Key("Alt+E") + Key("Down") + Key("Down") + Key("Right") + "idle\n" +
                         Key("Down") + Key("Enter");
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (line != 9) return;
                      levels = fw::OpenMenuLevels();
                      // Level 1 is the submenu. Right has already highlighted its item 0, which is
                      // why a single Down reaches item 1, Layer 1.
                      hot = fw::OpenMenuHotItem(1);
                  }),
              "");
    EXPECT_EQ(levels, 2);
    EXPECT_EQ(hot, 0);
    EXPECT_EQ(g_seen.commands, (std::vector<UINT>{kCmdLayer1}));

    // Right on an item without a submenu goes to the next title, Left back.
    std::vector<int> titles;
    auto title = [&](int) {
        int t = -1;
        fw::OpenMenuBarFrame(&t);
        titles.push_back(t);
    };
    EXPECT_EQ(Run(Key("Alt+F") + "idle\n" + Key("Right") + "idle\n" + Key("Right") + "idle\n" +
                      Key("Left") + "idle\n" + Key("Esc"),
                  [&](int line) {
                      // Each key and its "idle" take three lines, so these are the four "idle"
                      // lines, one after each change of title.
                      if (line == 3 || line == 6 || line == 9 || line == 12) title(line);
                  }),
              "");
    EXPECT_EQ(titles, (std::vector<int>{kFileTitle, kEditTitle, kToolsTitle, kEditTitle}));
    EXPECT_EQ(fw::OpenMenuLevels(), 0);
}

TEST_F(MenuTest, EscClosesOneLevelAtATimeAndNeverRunsTheFramesEscAccelerator) {
    std::vector<int> levels;
    std::string script = ClickAt(Title(kEditTitle).CenterPoint()) +
                         Move(ItemOfTitle(kEditTitle, kEditMoveToLayer)) + Key("Esc") + "idle\n" +
                         Key("Esc") + "idle\n" + ClickAt(Title(kEditTitle).CenterPoint()) +
                         "idle\n" + Key("Esc") + "idle\n";
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (line == 7 || line == 10 || line == 14 || line == 17)
                          levels.push_back(fw::OpenMenuLevels());
                  }),
              "");
    // Esc closed the submenu, then the menu; the menu opened and closed again.
    EXPECT_EQ(levels, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_TRUE(g_seen.commands.empty());
}

TEST_F(MenuTest, APressOnTheOpenTitleOrOutsideDismissesWithoutChoosing) {
    std::vector<int> levels;
    CPoint title = Title(kEditTitle).CenterPoint();
    std::string script = ClickAt(title) + "idle\n" + ClickAt(title) + "idle\n" + ClickAt(title) +
                         ClickAt(CPoint(600, 400)) + "idle\n";
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (line == 4 || line == 8 || line == 15)
                          levels.push_back(fw::OpenMenuLevels());
                  }),
              "");
    EXPECT_EQ(levels, (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(g_seen.commands.empty());
}

TEST_F(MenuTest, AGreyedPopupStaysShutAndIsDrawnGrey) {
    int levels = -1;
    bool greyText = false, blackText = false;
    CPoint greyed = ItemOfTitle(kEditTitle, kEditGreyed);
    std::string script = ClickAt(Title(kEditTitle).CenterPoint()) +
                         Move(CPoint(greyed.x, greyed.y)) + ClickAt(greyed) + "idle\n" + Key("Esc");
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (line != 8) return;
                      levels = fw::OpenMenuLevels();
                      // The greyed caption has grey ink, the item above it black.
                      CRect g = fw::OpenMenuItemRect(0, kEditGreyed);
                      CRect d = fw::OpenMenuItemRect(0, 0);
                      for (int y = g.top; y < g.bottom; ++y)
                          for (int x = g.left + 20; x < g.left + 60; ++x)
                              greyText |= ScreenPixel(CPoint(x, y)) == RGB(128, 128, 128);
                      for (int y = d.top; y < d.bottom; ++y)
                          for (int x = d.left + 20; x < d.left + 60; ++x)
                              blackText |= ScreenPixel(CPoint(x, y)) == RGB(0, 0, 0);
                  }),
              "");
    // One level means that the click neither opened the greyed popup, which would give 2, nor
    // dismissed the menu, which would give 0.
    EXPECT_EQ(levels, 1);
    EXPECT_TRUE(greyText);
    EXPECT_TRUE(blackText);
    EXPECT_TRUE(g_seen.commands.empty());
}

TEST_F(MenuTest, ASubmenuIsGreyedWhenItsFirstItemsHandlerSaysSoForThePopup) {
    std::vector<int> levels;
    for (bool open : {false, true}) {
        // Set before Run, as the item's handler looks at it while the script runs. Closed gives
        // one level, open gives two.
        g_seen.layersOpen = open;
        std::string script = ClickAt(Title(kEditTitle).CenterPoint()) +
                             Move(ItemOfTitle(kEditTitle, kEditMoveToLayer)) + "idle\n" +
                             Key("Esc") + Key("Esc");
        EXPECT_EQ(Run(script,
                      [&](int line) {
                          if (line == 5) levels.push_back(fw::OpenMenuLevels());
                      }),
                  "");
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
}

TEST_F(MenuTest, TheStatusBarShowsTheHighlightedItemsPromptUntilTheMenuCloses) {
    CString during;
    std::string script = ClickAt(Title(kEditTitle).CenterPoint()) +
                         Move(ItemOfTitle(kEditTitle, 0)) + "idle\n" + Key("Esc");
    EXPECT_EQ(Run(script,
                  [&](int line) {
                      if (line == 5) during = Frame()->m_status.GetPaneText(0);
                  }),
              "");
    EXPECT_EQ(during, "Deletes the selection");
    EXPECT_EQ(Frame()->m_status.GetPaneText(0), "Ready");
}

TEST_F(MenuTest, FileExitClosesTheMainFrame) {
    // ItemOfTitle does not fit here because a separator lies above Exit: two rows of 18 and 7 more
    // pixels come first, so y is bottom + 3 + 36 + 7 + 9 = bottom + 55.
    CPoint exitItem(Title(kFileTitle).left + 30, Title(kFileTitle).bottom + 3 + 2 * 18 + 7 + 9);
    EXPECT_EQ(Run(ClickAt(Title(kFileTitle).CenterPoint()) + ClickAt(exitItem)), "");
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(fw::TopLevelWindows().empty());
}

} // namespace
} // namespace rawinput
