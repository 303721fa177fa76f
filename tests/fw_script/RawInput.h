// A small program for tests that drive the framework as a person does: a
// main frame with a menu bar (a cascading popup, a greyed popup), frame
// accelerators that a dialog must never see, a dialog with an edit field, a
// check box and a list box, and a message box.  Scripts of raw pointer and
// key actions are run against it with the message loop asking for each next
// action, as `velmora --script` does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fw/dlg/dlg.h"
#include "fw/script/FwScriptTarget.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/WndState.h"
#include "fw/wnd/wnd.h"

namespace rawinput {

constexpr UINT kMenuId = 760;
constexpr UINT kDialogId = 761;
constexpr UINT kCmdDialog = 40101, kCmdBox = 40102, kCmdDelete = 40103, kCmdCopy = 40104,
               kCmdEsc = 40105, kCmdLayer0 = 40106, kCmdLayer1 = 40107, kCmdSelector = 40108,
               kCmdHidden = 40109, kCmdFont = 40110;
constexpr int kEdit = 1001, kCheck = 1002, kList = 1003, kCombo = 1004;

DlgTemplate TestDialog();

// What the program saw.
struct Seen {
    std::vector<UINT> commands; // frame commands, in order
    int dialogResult = 0;
    CString editText;
    int checked = -1;
    int listTop = -1;
    int comboSel = -1;
    int boxAnswer = 0;
    int dialogs = 0;
    int popupsOpened = 0;   // WM_INITMENUPOPUP seen by the frame
    LOGFONT font{};         // the font dialog's font, in and out
    bool layersOpen = true; // what the first layer item's handler says of its popup
};
extern Seen g_seen;

class CTestFrame : public CMDIFrameWnd {
  public:
    void OnCommandSeen(UINT id) { g_seen.commands.push_back(id); }
    CStatusBar m_status;
    CToolBar m_toolBar;
    void OnDialog();
    void OnBox();
    void OnFont();
    void OnUpdateLayer0(CCmdUI* pCmdUI);
    LRESULT OnInitPopup(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
  public:
    BOOL InitInstance() override;
};

class RawInputTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    CTestFrame* Frame() { return static_cast<CTestFrame*>(app.m_pMainWnd); }

    // Runs the actions; modal loops (menus, dialogs) take the next action
    // whenever they wait for input.  Returns the failure, empty when none.
    // probe, when given, runs before each action with the action's line.
    std::string Run(const std::string& script,
                    const std::function<void(int line)>& probe = nullptr);

    // "pointer-down X Y\npointer-up X Y\n": a click at a screen point.
    static std::string ClickAt(CPoint p) {
        std::string xy = std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
        return "pointer-move " + xy + "pointer-down " + xy + "pointer-up " + xy;
    }
    static std::string Move(CPoint p) {
        return "pointer-move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    // The dialog's window rectangle (key 0) and its controls' (by id), in
    // screen coordinates, as it opens.
    std::map<int, CRect> DialogGeometry();
    static std::string Down(CPoint p) {
        return "pointer-down " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    static std::string Up(CPoint p) {
        return "pointer-up " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    // Press at from, move to to in a few steps, release there.
    static std::string DragFromTo(CPoint from, CPoint to) {
        std::string s = Move(from) + Down(from);
        for (int i = 1; i <= 4; ++i)
            s += Move(CPoint(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4));
        return s + Up(to);
    }
    static std::string Key(const std::string& key) {
        return "key-down " + key + "\nkey-up " + key + "\n";
    }

    CTestApp app;
};

} // namespace rawinput
