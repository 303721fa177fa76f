/*
 * Builds a small framed program and drives it with scripts of raw input. SetUp registers the menu,
 * accelerators and dialog before the app loads its frame, and the command handlers write what
 * happened to the global g_seen, which tests then read. Run performs a script through one step
 * function, called both by its own loop and, through the host's feeder, by modal loops that wait
 * for input inside a step. So one action can open a dialog and the next can press a key in it.
 */
#include "tests/fw_script/RawInput.h"

#include "fw/core/clipboard.h"

namespace rawinput {

namespace {
// The table is flat, and nesting comes from order: an MF_POPUP row opens a level and kMenuEnd
// closes the innermost one. The two kMenuEnd rows after Hidden close Greyed and then Edit;
// dropping one would put Tools inside Edit.
const fw::MenuRes kMenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, kCmdDialog, "&Dialog..."},
    {0, kCmdBox, "&Box"},
    {MF_SEPARATOR, 0, nullptr},
    {0, ID_APP_EXIT, "E&xit"},
    {fw::kMenuEnd, 0, nullptr},
    {MF_POPUP, 0, "&Edit"},
    {0, kCmdDelete, "&Delete\tDel"},
    {0, kCmdCopy, "&Copy\tCtrl+C"},
    {MF_POPUP, 0, "&Move to Layer"},
    {0, kCmdLayer0, "Layer &0"},
    {0, kCmdLayer1, "Layer &1"},
    {fw::kMenuEnd, 0, nullptr},
    {MF_POPUP | MF_GRAYED, 0, "&Greyed"},
    {0, kCmdHidden, "&Hidden"},
    {fw::kMenuEnd, 0, nullptr},
    {fw::kMenuEnd, 0, nullptr},
    {MF_POPUP, 0, "&Tools"},
    {0, kCmdSelector, "&Selector\tEsc"},
    {fw::kMenuEnd, 0, nullptr},
};

// Esc sends kCmdEsc here, while the Selector menu item that shows Esc sends kCmdSelector, so the
// recorded id tells the key from the menu.
const ACCEL kAccel[] = {
    {FVIRTKEY, VK_DELETE, static_cast<WORD>(kCmdDelete)},
    {FVIRTKEY | FCONTROL, 'C', static_cast<WORD>(kCmdCopy)},
    {FVIRTKEY, VK_ESCAPE, static_cast<WORD>(kCmdEsc)},
};

} // namespace

Seen g_seen;

DlgTemplate TestDialog() {
    const DWORD v = WS_VISIBLE;
    DlgTemplate t;
    t.id = kDialogId;
    t.caption = "Tag";
    t.font = DialogFont{9, "MS Sans Serif"};
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    t.cx = 200;
    t.cy = 200;
    // The order of the items matters to tests that press Tab: from the edit field, two tabs pass
    // the check box and reach the list.
    t.items = {
        {DlgCtl::Edit, kEdit, "", 8, 8, 90, 12,
         v | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, ""},
        {DlgCtl::Button, kCheck, "&Exact", 8, 26, 60, 10,
         v | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, ""},
        {DlgCtl::ListBox, kList, "", 8, 40, 90, 150,
         v | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, ""},
        {DlgCtl::ComboBox, kCombo, "", 108, 50, 84, 40,
         v | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, ""},
        {DlgCtl::Button, IDOK, "OK", 148, 8, 44, 14, v | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
         ""},
        {DlgCtl::Button, IDCANCEL, "Cancel", 148, 26, 44, 14, v | WS_TABSTOP, ""},
    };
    return t;
}

class CTestDialog : public CDialog {
  public:
    CTestDialog() : CDialog(kDialogId) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(kEdit, "Tag1");
        auto* list = static_cast<CListBox*>(GetDlgItem(kList));
        // The scroll bar tests count on 40 rows: with r rows visible, the last top index is 40 -
        // r.
        for (int i = 0; i < 40; ++i) {
            CString s;
            s.Format("Item %d", i);
            list->AddString(s);
            static_cast<CComboBox*>(GetDlgItem(kCombo))->AddString(s);
        }
        return TRUE;
    }
    // Copies the control states while the window still exists, since they cannot be read after
    // DoModal returns. Cancel does not come here, so it leaves these fields of g_seen as they
    // were.
    void OnOK() override {
        GetDlgItemText(kEdit, g_seen.editText);
        g_seen.checked = static_cast<int>(IsDlgButtonChecked(kCheck));
        g_seen.listTop = static_cast<CListBox*>(GetDlgItem(kList))->GetTopIndex();
        g_seen.comboSel = static_cast<CComboBox*>(GetDlgItem(kCombo))->GetCurSel();
        CDialog::OnOK();
    }
};

// The range runs from 40103 to 40109, so Delete, Copy, Esc, the layers, Selector and Hidden are
// recorded by one handler; Dialog, Box and Font lie outside it.
BEGIN_MESSAGE_MAP(CTestFrame, CMDIFrameWnd)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitPopup)
ON_COMMAND(kCmdDialog, OnDialog)
ON_COMMAND(kCmdBox, OnBox)
ON_COMMAND(kCmdFont, OnFont)
ON_UPDATE_COMMAND_UI(kCmdLayer0, OnUpdateLayer0)
ON_COMMAND_RANGE(kCmdDelete, kCmdHidden, OnCommandSeen)
END_MESSAGE_MAP()

void CTestFrame::OnDialog() {
    ++g_seen.dialogs;
    CTestDialog dlg;
    g_seen.dialogResult = dlg.DoModal();
}

LRESULT CTestFrame::OnInitPopup(WPARAM wParam, LPARAM lParam) {
    ++g_seen.popupsOpened;
    return OnInitMenuPopupMsg(wParam, lParam);
}

// For its popup (m_pSubMenu set) the first item's handler decides whether
// the whole submenu can open; for itself it is always enabled.
void CTestFrame::OnUpdateLayer0(CCmdUI* pCmdUI) {
    pCmdUI->Enable(pCmdUI->m_pSubMenu ? g_seen.layersOpen : TRUE);
}

void CTestFrame::OnFont() {
    CFontDialog dlg(&g_seen.font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
    g_seen.dialogResult = dlg.DoModal();
}

void CTestFrame::OnBox() {
    g_seen.boxAnswer = AfxMessageBox("Save changes?", MB_YESNOCANCEL);
}

BOOL CTestApp::InitInstance() {
    auto* frame = new CTestFrame;
    if (!frame->LoadFrame(kMenuId)) return FALSE;
    frame->m_hAccelTable = LoadAccelerators(nullptr, kMenuId);
    // A status bar of the program's own id (not the standard one) and a
    // toolbar with tooltips and prompts.
    static const UINT indicators[] = {ID_SEPARATOR};
    if (!frame->m_status.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 101) ||
        !frame->m_status.SetIndicators(indicators, 1))
        return FALSE;
    static const UINT buttons[] = {kCmdDialog, ID_SEPARATOR, kCmdBox};
    if (!frame->m_toolBar.Create(frame,
                                 WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !frame->m_toolBar.SetButtons(buttons, 3))
        return FALSE;
    frame->RecalcLayout();
    m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return TRUE;
}

void RawInputTest::SetUp() {
    fw::SetUiThread();
    fw::automation::Host();
    fw::ResetQuit();
    fw::RegisterMenuResource(kMenuId, kMenu);
    fw::RegisterAcceleratorResource(kMenuId, kAccel);
    fw::RegisterDialogTemplate(TestDialog());
    fw::InstallMessageBoxes();
    // Boxes must wait for the script's own keys or clicks, so that boxAnswer holds what the script
    // chose.
    fw::SetMessageBoxAutoAnswer(false);
    g_seen = Seen{};
    // The prompts of the string table: the status bar text, then the tooltip.
    CString::SetStringLoader([](UINT id, std::string& out) {
        if (id == kCmdDelete)
            out = "Deletes the selection\nDelete";
        else if (id == kCmdDialog)
            out = "Opens the tag dialog\nOpen tag";
        else if (id == AFX_IDS_IDLEMESSAGE)
            out = "Ready";
        else
            return false;
        return true;
    });
    ASSERT_TRUE(app.InitInstance());
    fw::PumpUntilIdle();
}
void RawInputTest::TearDown() {
    // Ask for the list again on each turn, because destroying one window can take others with it.
    while (!fw::TopLevelWindows().empty())
        fw::TopLevelWindows().back()->DestroyWindow();
    fw::PumpUntilIdle();
    fw::ResetQuit();
    CString::SetStringLoader(nullptr);
    // What a test copied goes with it.
    if (OpenClipboard()) {
        EmptyClipboard();
        CloseClipboard();
    }
}

std::string RawInputTest::Run(const std::string& script,
                              const std::function<void(int line)>& probe) {
    fw::script::ParseResult parsed = fw::script::ParseScript(script);
    if (!parsed.error.empty()) return parsed.error;
    fw::script::FwScriptTarget target(nullptr);
    fw::script::ScriptSession session(std::move(parsed.commands), target);
    fw::HeadlessHost& host = fw::automation::Host();
    auto step = [&] {
        if (probe && session.NextLine()) probe(session.NextLine());
        return session.Step();
    };
    host.SetFeeder(step);
    while (step()) {
    }
    // The step function refers to locals of this call, so the host must let go of it before they
    // go out of scope.
    host.SetFeeder(nullptr);
    fw::ResetQuit();
    fw::PumpUntilIdle();
    return session.Result().failure;
}

std::map<int, CRect> RawInputTest::DialogGeometry() {
    std::map<int, CRect> rects;
    Run("command " + std::to_string(kCmdDialog) + "\nkey-down Esc\nkey-up Esc\n", [&](int line) {
        if (line != 2 || CDialog::ModalDialogs().empty()) return;
        CDialog* dlg = CDialog::ModalDialogs().back();
        dlg->GetWindowRect(&rects[0]);
        for (CWnd* c : dlg->GetControls())
            c->GetWindowRect(&rects[c->GetDlgCtrlID()]);
    });
    // Opening the dialog has counted in g_seen, so start afresh; anything a test stored there
    // before this call is lost.
    g_seen = Seen{};
    return rects;
}

} // namespace rawinput
