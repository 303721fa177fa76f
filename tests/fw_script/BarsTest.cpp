// The toolbar and the status bar under the mouse: a button's prompt shows in
// the status bar while the pointer is on it, its tooltip after a rest, and
// no tooltip stays over the dialog the button opens.
#include "tests/fw_script/RawInput.h"

namespace rawinput {
namespace {

class BarsTest : public RawInputTest {
  protected:
    CPoint ButtonCentre(int index) {
        CRect r;
        Frame()->m_toolBar.GetItemRect(index, &r);
        Frame()->m_toolBar.ClientToScreen(&r);
        return r.CenterPoint();
    }
    // The tooltip: a visible popup window with the tip as its text.
    static bool TipShown(const char* text) {
        for (CWnd* w : fw::TopLevelWindows()) {
            CString t;
            w->GetWindowText(t);
            if (w->IsWindowVisible() && t == text) return true;
        }
        return false;
    }
};

TEST_F(BarsTest, AHoveredButtonShowsItsPromptAndItsTipAfterARest) {
    CString prompt;
    bool tip = false;
    CPoint b = ButtonCentre(0);
    EXPECT_EQ(
        Run(Move(b) + Move(b + CPoint(1, 1)) + "wait 400\n" + Move(CPoint(600, 400)) + "wait 400\n",
            [&](int line) {
                if (line != 4) return;
                prompt = Frame()->m_status.GetPaneText(0);
                tip = TipShown("Open tag");
            }),
        "");
    EXPECT_EQ(prompt, "Opens the tag dialog");
    EXPECT_TRUE(tip);
    EXPECT_FALSE(TipShown("Open tag"));
    EXPECT_EQ(Frame()->m_status.GetPaneText(0), "Ready");
}

TEST_F(BarsTest, NoTooltipStaysOverTheDialogItsButtonOpens) {
    bool tipBefore = false, tipOverDialog = true;
    int dialogs = -1;
    CPoint b = ButtonCentre(0);
    EXPECT_EQ(Run(Move(b) + "wait 400\n" + Down(b) + Up(b) + "wait 1000\n" + "idle\n" + Key("Esc"),
                  [&](int line) {
                      if (line == 3) tipBefore = TipShown("Open tag");
                      if (line == 6) {
                          dialogs = static_cast<int>(CDialog::ModalDialogs().size());
                          tipOverDialog = TipShown("Open tag");
                      }
                  }),
              "");
    EXPECT_TRUE(tipBefore);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(tipOverDialog);
    EXPECT_EQ(g_seen.dialogs, 1);
}

} // namespace
} // namespace rawinput
