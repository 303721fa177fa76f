#include <gtest/gtest.h>

#include "fw/dlg/DlgScript.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/HeadlessHost.h"

namespace {

constexpr UINT kTemplate = 9001;
constexpr int kName = 1001, kCheck = 1002, kRadioA = 1003, kRadioB = 1004, kGain = 1005,
              kList = 1006;
constexpr int kApply = 1007;

// 6 x 13 base units: the measured extent of the 52 letters is 312 pixels.
void UseKnownFontMetrics() {
    fw::SetDialogFontMeasurer([](const DialogFont&, int& extent, int& height) {
        extent = 312;
        height = 13;
        return true;
    });
}

DlgTemplate TestTemplate() {
    const DWORD v = WS_VISIBLE;
    DlgTemplate t;
    t.id = kTemplate;
    t.caption = "Test";
    t.font = DialogFont{8, "MS Sans Serif"};
    t.cx = 200;
    t.cy = 100;
    t.items = {
        {DlgCtl::Static, 0xFFFF, "&Name", 2, 10, 8, 8, v, ""},
        {DlgCtl::Edit, kName, "", 10, 10, 60, 12,
         v | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, ""},
        {DlgCtl::Button, kCheck, "Check", 10, 30, 60, 10,
         v | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, ""},
        {DlgCtl::Button, kRadioA, "A", 10, 45, 30, 10,
         v | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, ""},
        {DlgCtl::Button, kRadioB, "B", 40, 45, 30, 10, v | BS_AUTORADIOBUTTON, ""},
        {DlgCtl::Edit, kGain, "", 80, 10, 60, 12, v | WS_BORDER | WS_TABSTOP | WS_GROUP, ""},
        {DlgCtl::ListBox, kList, "", 80, 30, 60, 40,
         v | WS_BORDER | WS_TABSTOP | WS_GROUP | LBS_SORT | LBS_NOTIFY, ""},
        {DlgCtl::Button, kApply, "Apply", 150, 50, 40, 14, v | WS_TABSTOP | WS_GROUP, ""},
        {DlgCtl::Button, IDOK, "OK", 150, 10, 40, 14, v | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
         ""},
        {DlgCtl::Button, IDCANCEL, "Cancel", 150, 28, 40, 14, v | WS_TABSTOP, ""},
    };
    return t;
}

class CTestDlg : public CDialog {
  public:
    CTestDlg() : CDialog(kTemplate) {}
    CString m_name = "abc";
    double m_gain = 0.1;
    int m_check = 1;
    int m_radio = 1;
    int m_selChanges = 0, m_dblClicks = 0, m_nameChanges = 0, m_applied = 0;
    CListBox m_list;

    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kList, m_list);
        DDX_Text(pDX, kName, m_name);
        DDV_MaxChars(pDX, m_name, 8);
        DDX_Text(pDX, kGain, m_gain);
        DDV_MinMaxDouble(pDX, m_gain, 0.0, 10.0);
        DDX_Check(pDX, kCheck, m_check);
        DDX_Radio(pDX, kRadioA, m_radio);
    }
    void OnSel() { ++m_selChanges; }
    void OnDbl() { ++m_dblClicks; }
    void OnNameChange() { ++m_nameChanges; }
    void OnApply() { ++m_applied; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_LBN_SELCHANGE(kList, OnSel)
ON_LBN_DBLCLK(kList, OnDbl)
ON_EN_CHANGE(kName, OnNameChange)
ON_BN_CLICKED(kApply, OnApply)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::SetHost(&host);
        fw::SetUiThread();
        UseKnownFontMetrics();
        fw::RegisterDialogTemplate(TestTemplate());
        fw::SetMessageBoxAutoAnswer(true);
        fw::ClearMessageBoxAnswers();
        fw::TakeMessageBoxLog();
    }
    void TearDown() override {
        CDialog::SetModalHook(nullptr);
        fw::SetDialogFontMeasurer(nullptr);
        fw::SetHost(nullptr);
    }
    void Key(UINT vk, unsigned mods = 0) {
        host.KeyDown(vk, mods);
        host.KeyUp(vk, mods);
        fw::PumpUntilIdle();
    }
    CString Text(CDialog& d, int id) {
        CString s;
        d.GetDlgItem(id)->GetWindowText(s);
        return s;
    }
    fw::HeadlessHost host{800, 600};
};

TEST_F(DialogTest, TemplateControlsGetTheirPixelRectangles) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    // 6 x 13 base units: x * 6 / 4 and y * 13 / 8, rounded.
    EXPECT_EQ(dlg.GetDlgItem(kName)->m_rect, CRect(15, 16, 105, 36));
    EXPECT_EQ(dlg.GetDlgItem(kCheck)->m_rect, CRect(15, 49, 105, 65)); // 30*13/8 = 48.75
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->m_rect, CRect(225, 16, 285, 39));  // 24*13/8 = 39
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(300, 163)); // 100*13/8 = 162.5
    EXPECT_NE(dynamic_cast<CEdit*>(dlg.GetDlgItem(kName)), nullptr);
    EXPECT_NE(dynamic_cast<CButton*>(dlg.GetDlgItem(kRadioB)), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(kList), &dlg.m_list); // DDX_Control put the member in its place
    EXPECT_EQ(static_cast<UINT>(LOWORD(dlg.GetDefID())), static_cast<UINT>(IDOK));
    CRect r(10, 10, 70, 22);
    dlg.MapDialogRect(&r);
    EXPECT_EQ(r, CRect(15, 16, 105, 36));
    dlg.DestroyWindow();
}

TEST_F(DialogTest, DataExchangeMovesValuesBothWays) {
    CTestDlg dlg;
    dlg.m_gain = 1.0 / 3.0;
    ASSERT_TRUE(dlg.Create(kTemplate));
    EXPECT_EQ(Text(dlg, kName), "abc");
    EXPECT_EQ(Text(dlg, kGain), "0.333333333333333");
    EXPECT_EQ(dlg.IsDlgButtonChecked(kCheck), 1u);
    EXPECT_EQ(dlg.GetCheckedRadioButton(kRadioA, kRadioB), kRadioB);
    EXPECT_EQ(dlg.m_nameChanges, 1); // loading the field is a change of its text

    dlg.GetDlgItem(kName)->SetWindowText("xyz");
    dlg.GetDlgItem(kGain)->SetWindowText(" 2.5e0 ");
    dlg.CheckDlgButton(kCheck, 0);
    dlg.CheckRadioButton(kRadioA, kRadioB, kRadioA);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_name, "xyz");
    EXPECT_DOUBLE_EQ(dlg.m_gain, 2.5);
    EXPECT_EQ(dlg.m_check, 0);
    EXPECT_EQ(dlg.m_radio, 0);
    // Loading an index no radio has clears them all; saving gives -1.
    dlg.m_radio = 5;
    dlg.UpdateData(FALSE);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_radio, -1);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, FailedCheckKeepsTheDialogOpenWithThePromptAndFocus) {
    struct Case {
        const char* name;
        const char* gain;
        const char* prompt;
        int field;
    } cases[] = {
        {"abc", "20", "0 から 10 までの数字を入力してください。", kGain},
        {"abc", "1O", "数字を入力してください。", kGain},
        {"123456789", "1", "8 文字以内で入力してください。", kName},
    };
    for (const Case& c : cases) {
        CTestDlg dlg;
        bool stayedOpen = false;
        int focused = 0;
        CDialog::SetModalHook([&](CDialog& d) {
            fw::DlgSetText(&d, "1001", c.name);
            fw::DlgSetText(&d, "1005", c.gain);
            fw::DlgPress(&d, "OK");
            stayedOpen = !d.IsEnded();
            focused = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            fw::DlgSetText(&d, "1001", "ok");
            fw::DlgSetText(&d, "1005", "5");
            fw::DlgPress(&d, "OK");
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.prompt;
        EXPECT_TRUE(stayedOpen) << c.prompt;
        EXPECT_EQ(focused, c.field) << c.prompt;
        auto log = fw::TakeMessageBoxLog();
        ASSERT_EQ(log.size(), 1u) << c.prompt;
        EXPECT_EQ(log[0].text, c.prompt);
        EXPECT_EQ(log[0].encoding, BoxText::Utf8);
        EXPECT_EQ(log[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_DOUBLE_EQ(dlg.m_gain, 5.0);
        EXPECT_EQ(dlg.m_name, "ok");
    }
}

TEST_F(DialogTest, FailedCheckFocusesTheField) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.GetDlgItem(kGain)->SetWindowText("-1");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(kGain));
    auto* gain = dynamic_cast<CEdit*>(dlg.GetDlgItem(kGain));
    int a, b;
    gain->GetSel(a, b);
    EXPECT_EQ(a, 0); // its text selected, ready to be typed over
    EXPECT_EQ(b, 2);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, TabOrderEnterAndEscape) {
    CTestDlg dlg;
    std::vector<int> visited;
    int endedByApply = -1;
    CDialog::SetModalHook([&](CDialog& d) {
        visited.push_back(CWnd::GetFocus()->GetDlgCtrlID());
        for (int i = 0; i < 6; ++i) {
            Key(VK_TAB);
            visited.push_back(CWnd::GetFocus()->GetDlgCtrlID());
        }
        Key(VK_TAB, fw::kModShift); // back from OK to Apply
        visited.push_back(CWnd::GetFocus()->GetDlgCtrlID());
        // An arrow moves within the radio group and chooses the radio.
        d.GotoDlgCtrl(d.GetDlgItem(kRadioB));
        Key(VK_LEFT);
        visited.push_back(CWnd::GetFocus()->GetDlgCtrlID());
        // Enter on a focused push button presses it, not the default one.
        d.GotoDlgCtrl(d.GetDlgItem(kApply));
        Key(VK_RETURN);
        endedByApply = d.IsEnded();
        d.GotoDlgCtrl(d.GetDlgItem(kName));
        Key(VK_RETURN); // the default button: OK
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(visited, (std::vector<int>{kName, kCheck, kRadioB, kGain, kList, kApply, IDOK, kApply,
                                         kRadioA}));
    EXPECT_EQ(dlg.m_applied, 1);
    EXPECT_EQ(endedByApply, 0);
    EXPECT_EQ(dlg.m_radio, 0);

    CTestDlg second;
    CDialog::SetModalHook([&](CDialog& d) {
        d.GetDlgItem(kName)->SetWindowText("changed");
        Key(VK_ESCAPE);
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(second.m_name, "abc"); // Cancel reads nothing back
}

TEST_F(DialogTest, DisabledFocusedButtonPassesFocusToOk) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.GotoDlgCtrl(dlg.GetDlgItem(kApply));
    dlg.GetDlgItem(kApply)->EnableWindow(FALSE);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDOK));
    dlg.DestroyWindow();
}

class CEndsAtInit : public CDialog {
  public:
    CEndsAtInit() : CDialog(kTemplate) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        EndDialog(77);
        return TRUE;
    }
};

TEST_F(DialogTest, EndDialogInOnInitDialogNeverShows) {
    bool shown = false;
    CDialog::SetModalHook([&](CDialog&) { shown = true; });
    size_t before = fw::TopLevelWindows().size();
    CEndsAtInit dlg;
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_FALSE(shown);
    EXPECT_EQ(fw::TopLevelWindows().size(), before);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, NestedModalDialogsReturnInTurn) {
    CTestDlg outer;
    int innerResult = 0;
    CDialog::SetModalHook([&](CDialog& d) {
        if (&d != &outer) {
            EXPECT_EQ(CDialog::ModalDialogs().size(), 2u);
            EXPECT_FALSE(outer.IsWindowEnabled()); // the owner waits
            d.EndDialog(IDCANCEL);
            return;
        }
        CWnd* focus = CWnd::GetFocus();
        CTestDlg inner;
        innerResult = inner.DoModal();
        EXPECT_TRUE(outer.IsWindowEnabled());
        EXPECT_EQ(CWnd::GetFocus(), focus); // back where it was
        EXPECT_EQ(focus, outer.GetDlgItem(kName));
        outer.EndDialog(IDOK);
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(innerResult, IDCANCEL);
}

TEST_F(DialogTest, ListBoxNotifiesUserSelectionOnly) {
    CTestDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    for (const char* s : {"c", "a", "B"})
        dlg.m_list.AddString(s);
    CString first;
    dlg.m_list.GetText(0, first);
    EXPECT_EQ(first, "a");
    dlg.m_list.SetCurSel(2);
    EXPECT_EQ(dlg.m_selChanges, 0); // the program's own choice is no notice
    CRect item;
    dlg.m_list.GetItemRect(1, &item);
    LPARAM at = MAKELONG(static_cast<WORD>(item.left + 2), static_cast<WORD>(item.top + 2));
    dlg.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    dlg.m_list.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(dlg.m_list.GetCurSel(), 1);
    EXPECT_EQ(dlg.m_selChanges, 1);
    dlg.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at); // the same item again: no change
    dlg.m_list.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(dlg.m_selChanges, 1);
    dlg.m_list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    EXPECT_EQ(dlg.m_dblClicks, 1);
    Key(VK_DOWN); // the list has the focus after the click
    EXPECT_EQ(dlg.m_list.GetCurSel(), 2);
    EXPECT_EQ(dlg.m_selChanges, 2);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, MessageBoxWindowAnswersWithItsButtons) {
    fw::SetMessageBoxAutoAnswer(false);
    fw::SetMessageBoxAppName("Velmora");
    std::string caption;
    CDialog::SetModalHook([&](CDialog& d) {
        CString c;
        d.GetWindowText(c);
        caption = c.str();
        Key(VK_RETURN);
    });
    EXPECT_EQ(AfxMessageBox("Overwrite?\r\nReally?", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(caption, "Velmora");
    CDialog::SetModalHook([&](CDialog&) { Key(VK_ESCAPE); });
    EXPECT_EQ(AfxMessageBox("Done.", MB_OK), IDOK); // Esc answers a lone OK
    CDialog::SetModalHook([&](CDialog& d) {
        Key(VK_ESCAPE); // a Yes/No box ignores Esc
        EXPECT_FALSE(d.IsEnded());
        fw::DlgPress(&d, "6");
    });
    EXPECT_EQ(AfxMessageBox("Go?", MB_YESNO), IDYES);
    auto log = fw::TakeMessageBoxLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].answer, IDNO);
    EXPECT_EQ(log[2].answer, IDYES);
    fw::SetMessageBoxAutoAnswer(true);
}

} // namespace

namespace {

class CPreview : public CWnd {};

TEST_F(DialogTest, CustomClassesAreMadeByTheirFactory) {
    fw::RegisterDialogControlClass("VelmoraPreview",
                                   [](const DlgItemTemplate&) { return new CPreview; });
    DlgTemplate t = TestTemplate();
    t.id = kTemplate + 1;
    t.items.push_back(
        {DlgCtl::Custom, 1100, "", 4, 80, 40, 16, WS_VISIBLE | WS_BORDER, "VelmoraPreview"});
    t.items.push_back({DlgCtl::Custom, 1101, "", 4, 80, 40, 16, WS_VISIBLE, "NoSuchClass"});
    fw::RegisterDialogTemplate(t);
    CDialog dlg(kTemplate + 1);
    ASSERT_TRUE(dlg.Create(kTemplate + 1));
    auto* preview = dynamic_cast<CPreview*>(dlg.GetDlgItem(1100));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->m_rect, CRect(6, 130, 66, 156));
    EXPECT_EQ(dlg.GetDlgItem(1101), nullptr); // an unknown class makes no control
    dlg.DestroyWindow();
}

// A window whose painting raises a box, as a monitor with a bad value does.
class CPaintsABox : public CWnd {
  public:
    int m_paints = 0;
    void OnPaint() {
        ++m_paints;
        AfxMessageBox("Bad value", MB_OK | MB_ICONEXCLAMATION);
        ValidateRect(nullptr);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintsABox, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(DialogTest, BoxRaisedWhilePaintingShowsAfterThePaint) {
    CPaintsABox wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "monitor", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100),
                             nullptr, 0));
    bool shownDuringPaint = true;
    wnd.Invalidate();
    fw::PaintPendingWindows();
    shownDuringPaint = !fw::MessageBoxLog().empty();
    fw::PumpUntilIdle();
    auto log = fw::TakeMessageBoxLog();
    EXPECT_FALSE(shownDuringPaint);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].deferred);
    EXPECT_EQ(wnd.m_paints, 1);
    wnd.DestroyWindow();
}

} // namespace

namespace {

TEST_F(DialogTest, ShownDialogPaintsItsControlsFlat) {
    CTestDlg dlg;
    bool checked = false;
    CDialog::SetModalHook([&](CDialog& d) {
        fw::PumpUntilIdle();
        CRect edit;
        d.GetDlgItem(kName)->GetWindowRect(&edit);
        CRect client;
        d.GetClientRect(&client);
        d.ClientToScreen(&client);
        const fw::Surface& screen = host.Screen();
        // Inside the edit field: white; on the dialog beside it: the face colour.
        EXPECT_EQ(screen.Get(edit.left + 2, edit.bottom - 3), 0xFFFFFFu);
        EXPECT_EQ(screen.Get(client.right - 3, client.bottom - 3), 0xF0F0F0u);
        checked = true;
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(checked);
}

} // namespace

// A check box the dialog manages itself: a scripted check clicks it once, and
// the dialog's own handler sets the state, exactly as for a user's click.
class CManagedBoxDlg : public CDialog {
  public:
    CManagedBoxDlg() : CDialog(kTemplate + 2) {}
    int m_clicks = 0;
    bool m_locked = false; // refuses to change, as a guarded box does
    void OnBox() {
        ++m_clicks;
        if (m_locked) return;
        auto* b = static_cast<CButton*>(GetDlgItem(kCheck));
        b->SetCheck(b->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CManagedBoxDlg, CDialog)
ON_BN_CLICKED(kCheck, OnBox)
END_MESSAGE_MAP()

TEST_F(DialogTest, ScriptedCheckOfAManagedBoxIsOneClick) {
    DlgTemplate t = TestTemplate();
    t.id = kTemplate + 2;
    for (auto& item : t.items)
        if (item.id == kCheck) item.style = (item.style & ~0xFu) | BS_CHECKBOX;
    fw::RegisterDialogTemplate(t);
    CManagedBoxDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate + 2));
    auto* box = static_cast<CButton*>(dlg.GetDlgItem(kCheck));
    EXPECT_EQ(fw::DlgCheck(&dlg, std::to_string(kCheck), true), "");
    EXPECT_EQ(box->GetCheck(), BST_CHECKED);
    EXPECT_EQ(dlg.m_clicks, 1);
    EXPECT_EQ(fw::DlgCheck(&dlg, std::to_string(kCheck), true), "") << "already in that state";
    EXPECT_EQ(dlg.m_clicks, 1);
    dlg.m_locked = true;
    EXPECT_EQ(fw::DlgCheck(&dlg, std::to_string(kCheck), false), "");
    EXPECT_EQ(box->GetCheck(), BST_CHECKED) << "the dialog decides";
    EXPECT_EQ(dlg.m_clicks, 2);
    dlg.DestroyWindow();
}
