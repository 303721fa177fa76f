/*
 * Lets the user pick a part from the loaded libraries, with a drawn preview, and edit the ordered
 * list of library files in the INI file. CSelPart fills its lists from ThePartLibraries and passes
 * the chosen entry to CPreview, which draws it through a temporary part. CSetLib works apart from
 * these: its buttons change only the rows of a list box, and OnOK writes them to the INI file
 * without touching the loaded libraries. InstallPartDialogs makes the part selection available to
 * the view.
 */
#include "editor/PartDialogs.h"

#include <algorithm>
#include <string>

#include "editor/PelkView.h"
#include "fw/core/profile.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/Edit.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/ListBox.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/gdi.h"
#include "fw/wnd/WndDC.h"
#include "library/PartLibraries.h"
#include "res/resource.h"
#include "schematic/PelkPart.h"

namespace {

constexpr int kIdLibraryList = 1004;
constexpr int kIdPartName = 1006;
constexpr int kIdPartList = 1007;
constexpr int kIdPreview = 1016;
constexpr int kMaxPartName = 15;

// Control ids of the library list dialog. 1006 and 1007 also occur in the part dialog above, which
// works because each dialog looks up ids among its own controls.
constexpr int kIdPathList = 1006;
constexpr int kIdUp = 1007;
constexpr int kIdDown = 1008;
constexpr int kIdAdd = 1009;
constexpr int kIdRemove = 1010;

const char* const kLibrarySection = "Library";
constexpr int kMaxLibraryPath = 259;

// One preview scroll step: a line is one grid step, a page five.
constexpr int kLineStep = 10;
constexpr int kPageStep = 50;

CString LibKey(int k) {
    CString key;
    key.Format("LIB%d", k);
    return key;
}

} // namespace

CString LibraryFileTitle(const char* path) {
    // A null path counts as empty. "C:\lib\std.v2.LIB" gives "std.v2", as only the last extension
    // goes; ".lib" stays whole because its dot comes first.
    std::string p = path ? path : "";
    const std::size_t slash = p.find_last_of("/\\");
    if (slash != std::string::npos) p.erase(0, slash + 1);
    const std::size_t dot = p.find_last_of('.');
    if (dot != std::string::npos && dot > 0) p.erase(dot);
    return CString(p);
}

// --- CPreview ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPreview, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CPreview::~CPreview() {
    if (CWnd::IsWindow(this)) DestroyWindow();
}

void CPreview::SetPart(const CPartIndex* entry) {
    // Only the pointer is kept and OnPaint reads it later, so the entry must outlive its display.
    // Null clears the preview.
    m_pEntry = entry;
    if (entry) {
        const CSize size = entry->GetSize();
        m_nWidth = size.cx;
        m_nHeight = size.cy;
    } else {
        m_nWidth = m_nHeight = 0;
    }
    if (!CWnd::IsWindow(this)) return;
    if (entry) {
        // The scroll ranges follow the new size.
        CRect rc;
        GetClientRect(&rc);
        // Going through OnSize also puts both scroll positions back to 0, so a new part starts
        // unscrolled.
        SendMessage(WM_SIZE, SIZE_RESTORED,
                    MAKELONG(static_cast<WORD>(rc.Width()), static_cast<WORD>(rc.Height())));
    } else {
        Invalidate();
    }
}

void CPreview::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (!m_pEntry) return;
    SetScrollPos(SB_VERT, 0, FALSE);
    // Part sizes count grid steps of 10 pixels, and 8 steps are added for the margins. A part 6
    // high needs (6 + 8) * 10 = 140 pixels: a client height of 100 gives the range 0 to 40, one of
    // 200 leaves nothing to scroll.
    SetScrollRange(SB_VERT, 0, std::max(0, (m_nHeight + 8) * 10 - cy));
    SetScrollPos(SB_HORZ, 0, FALSE);
    SetScrollRange(SB_HORZ, 0, std::max(0, (m_nWidth + 8) * 10 - cx));
    Invalidate();
}

void CPreview::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, RGB(0, 0, 0));
    if (!m_pEntry) return;
    CPelkPart part;
    part.SetFromLibraryEntry(m_pEntry);
    // The part stands 4 grid steps short of the right and bottom ends of the scrolled area, and
    // moves against the scroll position. A width of 6 scrolled by 20 gives x = (6 + 4) * 10 - 20 =
    // 80.
    part.SetPosition(CPoint((m_nWidth + 4) * 10 - GetScrollPos(SB_HORZ),
                            (m_nHeight + 4) * 10 - GetScrollPos(SB_VERT)));
    part.Draw(&dc, 1, 1, 1, rc);
}

void CPreview::Scroll(int bar, UINT code, UINT pos) {
    int lo = 0, hi = 0;
    GetScrollRange(bar, &lo, &hi);
    const int old = GetScrollPos(bar);
    int now = old;
    switch (code) {
    case SB_LINEUP:
        now -= kLineStep;
        break;
    case SB_LINEDOWN:
        now += kLineStep;
        break;
    case SB_PAGEUP:
        now -= kPageStep;
        break;
    case SB_PAGEDOWN:
        now += kPageStep;
        break;
    case SB_THUMBPOSITION:
        now = static_cast<int>(pos);
        break;
    default:
        // Other codes, such as the tracking messages during a drag, are ignored: the picture moves
        // once the thumb is released.
        return;
    }
    // std::clamp needs its lower bound not above the upper one, which the inner max ensures. With
    // the range 0 to 40, a page down from 0 stops at 40.
    now = std::clamp(now, lo, std::max(lo, hi));
    if (now == old && code != SB_THUMBPOSITION) return;
    SetScrollPos(bar, now);
    Invalidate();
}

void CPreview::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    Scroll(SB_HORZ, nSBCode, nPos);
}

void CPreview::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    Scroll(SB_VERT, nSBCode, nPos);
}

// --- CSelPart ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSelPart, CDialog)
ON_LBN_SELCHANGE(kIdLibraryList, OnLibrarySelChange)
ON_LBN_SELCHANGE(kIdPartList, OnPartSelChange)
ON_LBN_DBLCLK(kIdPartList, OnPartDblClk)
END_MESSAGE_MAP()

CSelPart::CSelPart(CWnd* pParent) : CDialog(IDD_SELPART, pParent) {}

CSelPart::~CSelPart() = default;

CListBox* CSelPart::List(int id) const {
    return dynamic_cast<CListBox*>(GetDlgItem(id));
}

CPartLib* CSelPart::CurrentLibrary() const {
    // Null when the slot holds no library; the callers check for it.
    return ThePartLibraries().GetSlot(m_nCurrentLib);
}

BOOL CSelPart::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_bUsePreview) {
        // The dialog grows to the right by a square of its client height.
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        // A client area of 300 by 200 makes the window 200 wider and puts the preview at x 300 to
        // 494 and y 6 to 194, which leaves a border of 6 at the top, right and bottom.
        const int ch = client.Height();
        SetWindowPos(nullptr, 0, 0, window.Width() + ch, window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER);
        // Static because the registered window class goes on using the brush after this dialog is
        // gone.
        static CBrush black(RGB(0, 0, 0));
        LPCTSTR cls =
            AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW), &black);
        m_pPreview = std::make_unique<CPreview>();
        const CRect rc(client.Width(), 6, client.Width() + ch - 6, 6 + ch - 12);
        if (!m_pPreview->CreateEx(WS_EX_CLIENTEDGE, cls, "Preview",
                                  WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, rc, this,
                                  kIdPreview))
            m_pPreview.reset();
    }
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(kIdPartName))) edit->LimitText(kMaxPartName);

    m_nLibCount = 0;
    if (CListBox* libs = List(kIdLibraryList)) {
        for (int k = 0; k < kMaxPartLibs; ++k) {
            CPartLib* lib = ThePartLibraries().GetSlot(k);
            // Stopping at the first empty slot keeps each row number equal to its slot number,
            // which OnLibrarySelChange relies on when it uses the row as m_nCurrentLib.
            if (!lib) break;
            libs->AddString(LibraryFileTitle(lib->GetPath().c_str()));
            ++m_nLibCount;
        }
        if (m_nCurrentLib < 0 || m_nCurrentLib >= m_nLibCount) m_nCurrentLib = 0;
        libs->SetCurSel(m_nCurrentLib);
    }
    FillPartList();
    return TRUE;
}

void CSelPart::FillPartList() {
    CListBox* parts = List(kIdPartList);
    if (!parts) return;
    parts->ShowWindow(SW_HIDE);
    parts->ResetContent();
    m_nPartCount = 0;
    CPartLib* lib = CurrentLibrary();
    const CPartIndex* shown = nullptr;
    if (lib) {
        for (int i = 0; i < lib->GetCount(); ++i)
            parts->AddString(lib->GetEntry(i)->Name().c_str());
        m_nPartCount = lib->GetCount();
        // The last choice is kept in the library itself, so switching back to a library returns to
        // its part. An index that no longer fits, such as 12 among 10 parts, falls back to 0.
        if (lib->m_nLastChosen < 0 || lib->m_nLastChosen >= m_nPartCount) lib->m_nLastChosen = 0;
        parts->SetCurSel(lib->m_nLastChosen);
        shown = lib->GetEntry(lib->m_nLastChosen);
    }
    SetDlgItemText(kIdPartName, shown ? shown->Name().c_str() : "");
    if (m_pPreview) m_pPreview->SetPart(shown);
    parts->ShowWindow(SW_SHOW);
}

void CSelPart::OnLibrarySelChange() {
    if (CListBox* libs = List(kIdLibraryList); libs && libs->GetCurSel() >= 0)
        m_nCurrentLib = libs->GetCurSel();
    FillPartList();
}

void CSelPart::OnPartSelChange() {
    CListBox* parts = List(kIdPartList);
    CPartLib* lib = CurrentLibrary();
    if (!parts || !lib) return;
    const int sel = parts->GetCurSel();
    const CPartIndex* entry = lib->GetEntry(sel);
    if (!entry) return;
    lib->m_nLastChosen = sel;
    SetDlgItemText(kIdPartName, entry->Name().c_str());
    if (m_pPreview) m_pPreview->SetPart(entry);
}

void CSelPart::OnPartDblClk() {
    // The first click has already sent the selection change, so the name field holds this part
    // when OnOK reads it.
    OnOK();
}

void CSelPart::OnOK() {
    // The name comes from the edit field, not from the list, so a name typed by hand is taken even
    // if no row has it. m_strTyped keeps the user's spelling, m_strName the upper-case form.
    GetDlgItemText(kIdPartName, m_strTyped);
    m_strName = m_strTyped;
    m_strName.MakeUpper();
    EndDialog(IDOK);
}

// --- CSetLib -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSetLib, CDialog)
ON_LBN_SELCHANGE(kIdPathList, OnSelChange)
ON_BN_CLICKED(kIdUp, OnUp)
ON_BN_CLICKED(kIdDown, OnDown)
ON_BN_CLICKED(kIdAdd, OnAdd)
ON_BN_CLICKED(kIdRemove, OnRemove)
END_MESSAGE_MAP()

CSetLib::CSetLib(CWnd* pParent, const char* iniFile)
    : CDialog(IDD_SETLIB, pParent),
      m_strIniFile(iniFile ? CString(iniFile) : ThePelkViewEnv().m_strIniFile) {}

CListBox* CSetLib::List() const {
    return dynamic_cast<CListBox*>(GetDlgItem(kIdPathList));
}

void CSetLib::EnableButton(int id, bool enable) {
    CWnd* button = GetDlgItem(id);
    if (!button) return;
    // A button losing its enabled state hands the keyboard focus to OK first.
    if (!enable && CWnd::GetFocus() == button) GotoDlgCtrl(GetDlgItem(IDOK));
    button->EnableWindow(enable ? TRUE : FALSE);
}

void CSetLib::UpdateMoveButtons() {
    CListBox* list = List();
    // Without a selection this is -1, which turns both buttons off. Of three rows, the first can
    // only move down and the last only up.
    const int sel = list ? list->GetCurSel() : -1;
    const int count = list ? list->GetCount() : 0;
    EnableButton(kIdDown, sel >= 0 && sel < count - 1);
    EnableButton(kIdUp, sel > 0);
}

void CSetLib::UpdateExtent() {
    CListBox* list = List();
    if (!list) return;
    // A list box does not work out its scroll width itself, so the texts are measured in the
    // list's own font. The old font goes back before the DC is released.
    CClientDC dc(list);
    CFont* old = list->GetFont() ? dc.SelectObject(list->GetFont()) : nullptr;
    int widest = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
    }
    if (old) dc.SelectObject(old);
    list->SetHorizontalExtent(widest);
}

BOOL CSetLib::OnInitDialog() {
    CDialog::OnInitDialog();
    CListBox* list = List();
    if (!list) return TRUE;
    for (int k = 0; k < kMaxPartLibs; ++k) {
        CString path = GetPrivateProfileString(kLibrarySection, LibKey(k), "", m_strIniFile);
        // The first empty key ends the list; OnOK writes the paths without gaps to match.
        if (path.IsEmpty()) break;
        list->AddString(path);
    }
    m_nCount = list->GetCount();
    UpdateExtent();
    EnableButton(kIdAdd, m_nCount < kMaxPartLibs);
    EnableButton(kIdDown, false);
    if (m_nCount > 0) {
        list->SetCurSel(m_nCount - 1);
        EnableButton(kIdUp, m_nCount > 1);
    } else {
        EnableButton(kIdUp, false);
        EnableButton(kIdRemove, false);
    }
    return TRUE;
}

void CSetLib::OnSelChange() {
    UpdateMoveButtons();
}

void CSetLib::Move(int by) {
    CListBox* list = List();
    if (!list) return;
    const int sel = list->GetCurSel();
    // This is the row's final place, counted after the deletion. Moving row 1 of three down gives
    // 2: the deletion leaves rows 0 and 1, and inserting at 2 appends.
    const int to = sel + by;
    if (sel < 0 || to < 0 || to >= list->GetCount()) return;
    CString text;
    list->GetText(sel, text);
    list->DeleteString(sel);
    list->InsertString(to, text);
    list->SetCurSel(to);
    UpdateMoveButtons();
}

void CSetLib::OnUp() {
    Move(-1);
}

void CSetLib::OnDown() {
    Move(+1);
}

void CSetLib::OnAdd() {
    CListBox* list = List();
    if (!list || list->GetCount() >= kMaxPartLibs) return;
    CFileDialog dlg(TRUE, nullptr, "*.LIB",
                    OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    "Velmora Library(*.lib;*.zpt)|*.LIB;*.ZPT|Velmora Library(*.lib)|*.LIB|"
                    "Velmora Library text(*.zpt)|*.ZPT||",
                    this);
    dlg.m_ofn.lpstrTitle = "新規に登録するﾗｲﾌﾞﾗﾘの選択";
    if (dlg.DoModal() != IDOK) return;
    int at = std::max(0, list->GetCurSel());
    for (POSITION pos = dlg.GetStartPosition(); pos && list->GetCount() < kMaxPartLibs;) {
        const CString path = dlg.GetNextPathName(pos);
        if (path.IsEmpty()) continue;
        // The netlist generator reads a library path of at most 259 bytes;
        // a longer one would reach it cut.
        if (path.GetLength() > kMaxLibraryPath) {
            CString text;
            text.Format("The path of the library is too long (at most %d characters):  \r\n%s",
                        kMaxLibraryPath, static_cast<const char*>(path));
            ThePelkViewEnv().MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        // Each path goes in at the row of the one before it and pushes that one down: A and then B
        // added at row 1 end as B in row 1 and A in row 2.
        at = list->InsertString(at, path);
        list->SetCurSel(at);
    }
    m_nCount = list->GetCount();
    UpdateExtent();
    EnableButton(kIdAdd, m_nCount < kMaxPartLibs);
    UpdateMoveButtons();
    EnableButton(kIdRemove, m_nCount > 0);
}

void CSetLib::OnRemove() {
    CListBox* list = List();
    if (!list) return;
    const int sel = list->GetCurSel();
    if (sel < 0) return;
    list->DeleteString(sel);
    m_nCount = list->GetCount();
    // The row that moved up becomes selected, or the new last one: removing row 2 of three selects
    // row 1.
    if (m_nCount > 0) list->SetCurSel(std::min(sel, m_nCount - 1));
    UpdateExtent();
    EnableButton(kIdAdd, true);
    UpdateMoveButtons();
    EnableButton(kIdRemove, m_nCount > 0);
}

void CSetLib::OnOK() {
    CListBox* list = List();
    const int count = list ? list->GetCount() : 0;
    // All keys are written, those past the end with an empty path. After a list of five is cut to
    // two, LIB2 to LIB4 thus become empty and reading stops there.
    for (int k = 0; k < kMaxPartLibs; ++k) {
        CString path;
        if (k < count) list->GetText(k, path);
        if (!WritePrivateProfileString(kLibrarySection, LibKey(k), path, m_strIniFile)) {
            CString text;
            text.Format("The library list could not be written to \"%s\".  ",
                        static_cast<const char*>(m_strIniFile));
            ThePelkViewEnv().MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return; // the dialog stays open: nothing claims the list was kept
        }
    }
    m_nCount = count;
    EndDialog(IDOK);
}

// --- installation --------------------------------------------------------------

void InstallPartDialogs(PelkViewEnv& env) {
    env.selectPart = [](CPelkView* view, int library, CString& name) {
        CSelPart dlg(view);
        dlg.m_nCurrentLib = library;
        dlg.m_bUsePreview = ThePelkViewEnv().m_bUsePreview;
        if (dlg.DoModal() != IDOK) return IDCANCEL;
        // Set only after OK, so a cancelled dialog leaves the caller's name as it was.
        name = dlg.m_strTyped;
        return IDOK;
    };
}
