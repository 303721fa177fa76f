#include <gtest/gtest.h>

#include <functional>

#include "fw/core/clipboard.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/HeadlessHost.h"

namespace {

constexpr UINT kTemplate = 9002;
constexpr int kEdit = 1201, kSpin = 1202, kSlider = 1203, kList = 1204, kCombo = 1205,
              kNumber = 1206;

DlgTemplate ControlsTemplate() {
    const DWORD v = WS_VISIBLE;
    DlgTemplate t;
    t.id = kTemplate;
    t.caption = "Controls";
    t.cx = 240;
    t.cy = 160;
    t.style |= WS_VISIBLE;
    t.items = {
        {DlgCtl::Edit, kEdit, "", 10, 10, 40, 12, v | WS_BORDER | WS_TABSTOP | WS_GROUP, ""},
        {DlgCtl::UpDown, kSpin, "", 0, 0, 10, 12,
         v | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, ""},
        {DlgCtl::Trackbar, kSlider, "", 60, 10, 20, 100, v | WS_TABSTOP | TBS_VERT, ""},
        {DlgCtl::ListView, kList, "", 90, 10, 140, 80, v | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL,
         ""},
        {DlgCtl::ComboBox, kCombo, "", 90, 100, 80, 60,
         v | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, ""},
        {DlgCtl::Edit, kNumber, "", 10, 30, 40, 12, v | WS_BORDER | WS_TABSTOP, ""},
        {DlgCtl::Button, IDOK, "OK", 180, 130, 50, 14, v | WS_TABSTOP | BS_DEFPUSHBUTTON, ""},
    };
    return t;
}

class CControlsDlg : public CDialog {
  public:
    CControlsDlg() : CDialog(kTemplate) {}
    std::vector<UINT> m_scrollCodes;
    std::vector<int> m_itemChanged;
    int m_columnClicked = -1;
    int m_dropdowns = 0, m_selChanges = 0, m_editChanges = 0;
    std::function<void(CDataExchange*)> m_exchange;

    void DoDataExchange(CDataExchange* pDX) override {
        if (m_exchange) m_exchange(pDX);
    }
    void OnVScroll(UINT nSBCode, UINT, CScrollBar*) { m_scrollCodes.push_back(nSBCode); }
    void OnItemChanged(NMHDR* hdr, LRESULT*) {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        if (nm->uNewState & LVIS_SELECTED) m_itemChanged.push_back(nm->iItem);
    }
    void OnColumnClick(NMHDR* hdr, LRESULT*) {
        m_columnClicked = reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem;
    }
    void OnDropDown() { ++m_dropdowns; }
    void OnSelChange() { ++m_selChanges; }
    void OnEditChange() { ++m_editChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CControlsDlg, CDialog)
ON_WM_VSCROLL()
ON_NOTIFY(LVN_ITEMCHANGED, kList, OnItemChanged)
ON_NOTIFY(LVN_COLUMNCLICK, kList, OnColumnClick)
ON_CBN_DROPDOWN(kCombo, OnDropDown)
ON_CBN_SELCHANGE(kCombo, OnSelChange)
ON_EN_CHANGE(kNumber, OnEditChange)
END_MESSAGE_MAP()

LPARAM At(int x, int y) {
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::SetHost(&host);
        fw::SetUiThread();
        fw::SetMessageBoxAutoAnswer(true);
        fw::TakeMessageBoxLog();
        fw::RegisterDialogTemplate(ControlsTemplate());
        ASSERT_TRUE(dlg.Create(kTemplate));
    }
    void TearDown() override {
        dlg.DestroyWindow();
        fw::SetHost(nullptr);
    }
    template <class T> T& Ctl(int id) { return *dynamic_cast<T*>(dlg.GetDlgItem(id)); }
    fw::HeadlessHost host{800, 600};
    CControlsDlg dlg;
};

TEST_F(ControlsTest, UpDownKeepsItsBuddyShowingThePosition) {
    auto& spin = Ctl<CSpinButtonCtrl>(kSpin);
    auto& edit = Ctl<CEdit>(kEdit);
    EXPECT_EQ(spin.GetBuddy(), &edit);
    // Aligned right: the up-down takes the buddy's right edge.
    EXPECT_EQ(spin.m_rect.right, 75);
    EXPECT_EQ(edit.m_rect.right, spin.m_rect.left);
    spin.SetRange(1, 3);
    spin.SetPos(2);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "2");
    CRect r;
    spin.GetClientRect(&r);
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 1)); // the upper arrow
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2, 1));
    edit.GetWindowText(text);
    EXPECT_EQ(text, "3"); // stops at the upper end
    edit.SetWindowText("1");
    EXPECT_EQ(spin.GetPos(), 1); // the buddy's number is the position
}

TEST_F(ControlsTest, VerticalTrackbarReportsEndTrackWhenReleased) {
    auto& slider = Ctl<CSliderCtrl>(kSlider);
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 100);
    slider.SetPos(0);
    CRect r;
    slider.GetClientRect(&r);
    int x = r.CenterPoint().x;
    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, 6)); // on the thumb at the top
    slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, r.bottom - 6));
    slider.SendMessage(WM_LBUTTONUP, 0, At(x, r.bottom - 6));
    EXPECT_EQ(slider.GetPos(), 100);
    EXPECT_EQ(dlg.m_scrollCodes, (std::vector<UINT>{TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
    // Losing the capture while dragging ends the tracking too.
    dlg.m_scrollCodes.clear();
    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, r.bottom - 6));
    CWnd::ReleaseCapture();
    EXPECT_EQ(dlg.m_scrollCodes, std::vector<UINT>{TB_ENDTRACK});
}

int CALLBACK_ByData(LPARAM a, LPARAM b, LPARAM) {
    return a < b ? -1 : a > b ? 1 : 0;
}

TEST_F(ControlsTest, ListViewColumnsItemsSelectionAndSort) {
    auto& list = Ctl<CListCtrl>(kList);
    list.InsertColumn(0, "Text", LVCFMT_LEFT, 60);
    list.InsertColumn(1, "X", LVCFMT_LEFT, 30);
    const char* texts[] = {"L1", "T2", "C3"};
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(0, texts[i], i); // each at the top: the last inserted comes first
        list.SetItemText(0, 1, std::to_string(30 - i * 10).c_str());
        list.SetItemData(0, static_cast<DWORD_PTR>(30 - i * 10));
    }
    EXPECT_EQ(list.GetItemText(0, 0), "C3");
    EXPECT_EQ(list.GetItemText(2, 1), "30");
    EXPECT_EQ(list.GetItemText(5, 0), "");
    list.SortItems(CALLBACK_ByData, 0);
    EXPECT_EQ(list.GetItemText(0, 0), "C3"); // data 10
    EXPECT_EQ(list.GetItemText(2, 0), "L1"); // data 30
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); // single selection: 1 is cleared
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(dlg.m_itemChanged, (std::vector<int>{1, 2}));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(70, 5)); // the header of column 1
    EXPECT_EQ(dlg.m_columnClicked, 1);
}

TEST_F(ControlsTest, ComboDropsDownAndChoosesByClick) {
    auto& combo = Ctl<CComboBox>(kCombo);
    for (const char* s : {"512", "1024", "256"})
        combo.AddString(s);
    CString first;
    combo.GetLBText(0, first);
    EXPECT_EQ(first, "1024"); // sorted as strings
    combo.SetCurSel(1);
    EXPECT_EQ(dlg.m_selChanges, 0);
    combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    ASSERT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(dlg.m_dropdowns, 1);
    // The open list hangs below the field; its third line is "512".
    CWnd* popup = dlg.GetChildren().back();
    CRect r;
    popup->GetClientRect(&r);
    int h = (r.Height() - 2) / 3;
    popup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 1 + 2 * h + h / 2));
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(dlg.m_selChanges, 1);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, "512");
}

TEST_F(ControlsTest, TypingIntoAnEditReplacesTheSelectionAndNotifies) {
    auto& edit = Ctl<CEdit>(kNumber);
    edit.SetWindowText("48000");
    EXPECT_EQ(dlg.m_editChanges, 1);
    dlg.GotoDlgCtrl(&edit); // selects the whole text
    host.Text("441");
    host.KeyDown(VK_BACK);
    host.Text("00");
    fw::PumpUntilIdle();
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "4400");
    EXPECT_EQ(dlg.m_editChanges, 7); // one per typed character and the backspace
}

TEST_F(ControlsTest, DataExchangeOfEveryType) {
    int i = -42;
    UINT u = 4000000000u;
    long l = -7;
    float f = 0.5f;
    int index = 1;
    CString item = "512";
    Ctl<CComboBox>(kCombo).AddString("256");
    Ctl<CComboBox>(kCombo).AddString("512");
    struct Field {
        std::function<void(CDataExchange*)> exchange;
        const char* shown;
        const char* typed;
        std::function<bool()> read;
    } fields[] = {
        {[&](CDataExchange* dx) { DDX_Text(dx, kNumber, i); }, "-42", "17",
         [&] { return i == 17; }},
        {[&](CDataExchange* dx) { DDX_Text(dx, kNumber, u); }, "4000000000", "5",
         [&] { return u == 5u; }},
        {[&](CDataExchange* dx) { DDX_Text(dx, kNumber, l); }, "-7", "+8", [&] { return l == 8; }},
        {[&](CDataExchange* dx) { DDX_Text(dx, kNumber, f); }, "0.5", "0.25",
         [&] { return f == 0.25f; }},
    };
    for (Field& fld : fields) {
        dlg.m_exchange = fld.exchange;
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        CString shown;
        dlg.GetDlgItem(kNumber)->GetWindowText(shown);
        EXPECT_EQ(shown, fld.shown);
        dlg.GetDlgItem(kNumber)->SetWindowText(fld.typed);
        ASSERT_TRUE(dlg.UpdateData(TRUE)) << fld.shown;
        EXPECT_TRUE(fld.read()) << fld.shown;
    }
    dlg.m_exchange = [&](CDataExchange* dx) {
        DDX_CBIndex(dx, kCombo, index);
        DDX_CBString(dx, kCombo, item);
    };
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(Ctl<CComboBox>(kCombo).GetCurSel(), 1);
    Ctl<CComboBox>(kCombo).SetCurSel(0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(item, "256");
    // A negative count is refused with the framework's prompt for positive numbers.
    dlg.m_exchange = [&](CDataExchange* dx) { DDX_Text(dx, kNumber, u); };
    dlg.GetDlgItem(kNumber)->SetWindowText("-1");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(u, 5u);
    EXPECT_EQ(fw::TakeMessageBoxLog().at(0).text, "正の整数を入力してください。");
}

} // namespace

namespace {

TEST_F(ControlsTest, EditCutsAndPastesThroughTheClipboard) {
    auto& edit = Ctl<CEdit>(kNumber);
    auto ctrlKey = [&](UINT vk) {
        host.KeyDown(vk, fw::kModCtrl);
        host.KeyUp(vk, fw::kModCtrl);
        fw::PumpUntilIdle();
    };
    edit.SetWindowText("0.125");
    dlg.GotoDlgCtrl(&edit); // all selected
    ctrlKey('X');
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "");
    ctrlKey('V');
    ctrlKey('V');
    edit.GetWindowText(text);
    EXPECT_EQ(text, "0.1250.125");
    edit.LimitText(7); // a paste beyond the limit is cut
    edit.SetSel(0, -1);
    edit.ReplaceSel("");
    ctrlKey('V');
    ctrlKey('V');
    edit.GetWindowText(text);
    EXPECT_EQ(text, "0.1250.");
    // The clipboard keeps its data until emptied.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

} // namespace

// A template's icon static names its icon as "#id"; the control shows that
// icon, and other statics keep none.
TEST(IconStatic, TakesTheIconNamedByTheTemplateText) {
    struct Case {
        DWORD style;
        const char* text;
        UINT_PTR icon;
    } cases[] = {
        {SS_ICON, "#128", 128},
        {SS_ICON, "#139", 139},
        {SS_ICON, "#0", 0},
        {SS_ICON, "#70000", 0},
        {SS_ICON, "128", 0},
        {SS_LEFT, "#128", 0},
    };
    for (const Case& c : cases) {
        DlgItemTemplate item{DlgCtl::Static, 0xFFFF, c.text, 0, 0, 20, 20, WS_VISIBLE | c.style, ""};
        std::unique_ptr<CWnd> wnd = fw::MakeDialogControl(item);
        auto* stat = dynamic_cast<CStatic*>(wnd.get());
        ASSERT_NE(stat, nullptr);
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(stat->GetIcon()), c.icon) << c.text;
    }
}
