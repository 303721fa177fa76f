// Control bars: the toolbar (bitmap buttons, separators, tooltips and fly-by
// text in the status bar) and the status bar (message pane and indicators).
#include <algorithm>
#include <map>

#include "fw/gdi/GdiObjects.h"
#include "fw/wnd/Frame.h"
#include "fw/wnd/KeyRouting.h"
#include "fw/wnd/Look.h"
#include "fw/wnd/WndDC.h"
#include "fw/wnd/WndState.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {
using namespace fw::look;
// A button's rectangle starts 3 pixels down, so it spans 3 to 25 of the 28 pixel bar and stays
// clear of the shadow line at row 27.
constexpr int kButtonW = 23, kButtonH = 22, kSeparatorW = 8, kToolBarH = 28, kStatusH = 20;
// One timer serves both waits: the delay before a tip appears and the repeated check that the
// pointer is still over the bar.
constexpr UINT_PTR kTipTimer = 0xE001;

// Being a function-local static, the map is built on first use, so a registration that runs during
// static initialization finds it ready.
std::map<UINT, fw::ToolBarRes>& ToolBars() {
    static std::map<UINT, fw::ToolBarRes> r;
    return r;
}

// The part of a prompt string after '\n' (tooltip) or before it (fly-by).
CString PromptPart(UINT id, bool tip) {
    // For "Open a file\nOpen" the tip is "Open" and the fly-by text is "Open a file". A string
    // without '\n' is all fly-by and has no tip; a missing string gives empty text for both.
    CString s;
    if (!s.LoadString(id)) return CString();
    std::string t = s.GetString();
    size_t nl = t.find('\n');
    if (tip) return nl == std::string::npos ? CString() : CString(t.substr(nl + 1).c_str());
    return CString(nl == std::string::npos ? t.c_str() : t.substr(0, nl).c_str());
}

// Command-UI of a toolbar button or status pane.
class CBarCmdUI : public CCmdUI {};

// The tooltip: a small popup with the button's tip text as its title; any
// mouse move onto it takes it away.
class TipWnd : public CWnd {
  public:
    // The tip is only hidden here, not destroyed, because the toolbar owns the object. Its
    // m_tipWnd stays set until HideTip, which keeps OnTimer from bringing the tip back while the
    // pointer rests on the same button.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT) {
            CPaintDC dc(this);
            CRect r;
            GetClientRect(&r);
            dc.FillSolidRect(r, RGB(255, 255, 225));
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(3, 1, m_windowText);
            return 0;
        }
        if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) {
            ShowWindow(SW_HIDE);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

namespace fw {
// A second registration under the same id replaces the first. A toolbar that has already loaded
// keeps its own button list and bitmap pointer, so it sees the change only at its next
// LoadToolBar.
void RegisterToolBarResource(UINT id, ToolBarRes res) {
    ToolBars()[id] = std::move(res);
}
} // namespace fw

CControlBar::CControlBar() {
    m_hasBackground = true;
    m_classBackground = kFace;
}

// Takes the bar out of the frame's list, which would otherwise keep a dangling pointer. The frame
// must still exist at this point.
CControlBar::~CControlBar() {
    if (m_pDockFrame) {
        auto& v = m_pDockFrame->m_bars;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

// The list holds plain pointers and does not own the bars. A parent that is not a frame leaves
// m_pDockFrame null, and the destructor then has nothing to undo.
void CControlBar::Attach(CWnd* parent) {
    m_pDockFrame = dynamic_cast<CFrameWnd*>(parent);
    if (m_pDockFrame) m_pDockFrame->m_bars.push_back(this);
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
    return CSize(0, 0);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, CRect(), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
    m_dwBarStyle =
        dwStyle & (CBRS_ALIGN_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_GRIPPER);
    // A bar created without an alignment docks at the top.
    if (!(m_dwBarStyle & CBRS_ALIGN_ANY)) m_dwBarStyle |= CBRS_ALIGN_TOP;
    DWORD wstyle = WS_CHILD | (dwStyle & WS_VISIBLE);
    if (!CWnd::CreateEx(0, nullptr, nullptr, wstyle, CRect(0, 0, 100, kToolBarH), pParentWnd, nID))
        return FALSE;
    // Joins the frame's list only once the window exists, so a failed creation leaves no entry
    // behind.
    Attach(pParentWnd);
    return TRUE;
}

// An unknown id returns FALSE before anything changes, so the bar keeps its present buttons and
// bitmap.
BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    auto it = ToolBars().find(nIDResource);
    if (it == ToolBars().end()) return FALSE;
    m_imageSize = it->second.buttonImage;
    m_bitmap = it->second.bitmap;
    return SetButtons(it->second.ids.data(), static_cast<int>(it->second.ids.size()));
}

// Replaces all buttons. Separators use up no image: a button, a separator and a button get images
// 0, -1 and 1, so the bitmap strip must hold glyphs for the real buttons only, in order.
BOOL CToolBar::SetButtons(const UINT* ids, int n) {
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < n; ++i) {
        UINT id = ids ? ids[i] : 0;
        if (id == ID_SEPARATOR)
            m_buttons.push_back({0, TBBS_SEPARATOR, -1});
        else
            m_buttons.push_back({id, TBBS_BUTTON, image++});
    }
    Invalidate();
    return TRUE;
}

// The buttons keep their image indices, so the new strip must have its glyphs in the same order as
// the old one.
void CToolBar::SetBitmap(std::shared_ptr<fw::Surface> bitmap, CSize image) {
    m_bitmap = std::move(bitmap);
    m_imageSize = image;
    Invalidate();
}

// Gives 0 for an index out of range, which is also the id stored for a separator.
UINT CToolBar::GetItemID(int i) const {
    return i >= 0 && i < GetCount() ? m_buttons[static_cast<size_t>(i)].id : 0;
}

// Separators are stored with id 0 and are skipped, so a search for 0 does not land on one.
int CToolBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].id == id &&
            !(m_buttons[static_cast<size_t>(i)].style & TBBS_SEPARATOR))
            return i;
    return -1;
}

// Walks the widths from the left edge, as no positions are stored. A button, a separator and a
// button span 4 to 27, 27 to 35 and 35 to 58. An index out of range gives an empty rectangle.
void CToolBar::GetItemRect(int nIndex, LPRECT r) const {
    int x = 4;
    for (int i = 0; i < GetCount(); ++i) {
        int w = (m_buttons[static_cast<size_t>(i)].style & TBBS_SEPARATOR) ? kSeparatorW : kButtonW;
        if (i == nIndex) {
            *r = CRect(x, 3, x + w, 3 + kButtonH);
            return;
        }
        x += w;
    }
    *r = CRect();
}

UINT CToolBar::GetButtonStyle(int i) const {
    return i >= 0 && i < GetCount() ? m_buttons[static_cast<size_t>(i)].style : 0;
}

// Repaints just the one button, and only when its style really changes; OnUpdateCmdUI calls this
// for each button on every update, which would otherwise repaint the bar each time.
void CToolBar::SetButtonStyle(int i, UINT style) {
    if (i < 0 || i >= GetCount()) return;
    if (m_buttons[static_cast<size_t>(i)].style != style) {
        m_buttons[static_cast<size_t>(i)].style = style;
        CRect r;
        GetItemRect(i, &r);
        InvalidateRect(&r);
    }
}

// The width 32767 means as wide as the frame allows; only the height is a real measure.
CSize CToolBar::CalcFixedLayout(BOOL, BOOL) {
    return CSize(32767, kToolBarH);
}

// Asks the target about each button through a fresh CBarCmdUI, so no state carries over from one
// button to the next, then turns the answer into style bits.
void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    for (int i = 0; i < GetCount(); ++i) {
        Button& b = m_buttons[static_cast<size_t>(i)];
        if (b.style & TBBS_SEPARATOR) continue;
        CBarCmdUI ui;
        ui.m_nID = b.id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_pOther = this;
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
        // Both state bits are dropped first and set again from the answer, so a button that has
        // become enabled or unchecked loses its old mark. The other style bits stay.
        UINT style = b.style & ~(TBBS_DISABLED | TBBS_CHECKED);
        if (!ui.m_enabled) style |= TBBS_DISABLED;
        if (ui.m_check) style |= TBBS_CHECKED;
        SetButtonStyle(i, style);
    }
}

// Disabled buttons count as hits, so they still get a tip and fly-by text; OnLButtonDown turns
// them away itself. The right edge is outside a rectangle, so x = 27 belongs to the item after the
// first button.
int CToolBar::HitButton(CPoint point) const {
    for (int i = 0; i < GetCount(); ++i) {
        CRect r;
        GetItemRect(i, &r);
        if (r.PtInRect(point) && !(m_buttons[static_cast<size_t>(i)].style & TBBS_SEPARATOR))
            return i;
    }
    return -1;
}

void CToolBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, kFace);
    dc.FillSolidRect(CRect(0, client.bottom - 1, client.right, client.bottom), kShadow);
    for (int i = 0; i < GetCount(); ++i) {
        const Button& b = m_buttons[static_cast<size_t>(i)];
        CRect r;
        GetItemRect(i, &r);
        if (b.style & TBBS_SEPARATOR) {
            dc.FillSolidRect(
                CRect(r.CenterPoint().x, r.top + 2, r.CenterPoint().x + 1, r.bottom - 2), kShadow);
            continue;
        }
        // A pressed or checked button looks sunken, with dark top and left edges. A merely hot one
        // looks raised, with the colours swapped, and the rest are flat.
        bool down = i == m_pressed || (b.style & TBBS_CHECKED);
        if (down || i == m_hot) {
            dc.FillSolidRect(CRect(r.left, r.top, r.right, r.top + 1),
                             down ? kShadow : RGB(255, 255, 255));
            dc.FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom),
                             down ? kShadow : RGB(255, 255, 255));
            dc.FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom),
                             down ? RGB(255, 255, 255) : kShadow);
            dc.FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom),
                             down ? RGB(255, 255, 255) : kShadow);
        }
        if (!m_bitmap || b.image < 0) continue;
        // The glyph: its light grey pixels are the button face (transparent);
        // a disabled glyph is drawn in the shadow colour.
        int ox = r.left + (r.Width() - m_imageSize.cx) / 2 + (down ? 1 : 0);
        // Centres the glyph: 15 rows in a 22 pixel button start 3 pixels down, or 4 when the
        // button is down, so that it seems to move with the press.
        int oy = r.top + (r.Height() - m_imageSize.cy) / 2 + (down ? 1 : 0);
        // The pixels go straight to the surface, past the DC's own drawing calls, so the window's
        // offset on the surface and the clip box have to be applied by hand below.
        fw::Surface* s = dc.GetSurface();
        CRect area = dc.GetDeviceArea();
        CRect clip;
        dc.GetClipBox(&clip);
        for (int y = 0; y < m_imageSize.cy; ++y)
            for (int x = 0; x < m_imageSize.cx; ++x) {
                // The glyphs lie side by side in one strip: with 16 pixel images, image 2 starts
                // at column 32. Columns beyond the bitmap are skipped.
                int sx = b.image * m_imageSize.cx + x;
                if (!m_bitmap->Contains(sx, y)) continue;
                std::uint32_t p = m_bitmap->Get(sx, y);
                // A mono pixel is widened to black or white so that the colour tests below work on
                // it too.
                if (m_bitmap->IsMono()) p = p ? 0xFFFFFF : 0;
                if (p == 0xC0C0C0 || p == fw::ToPixel(kFace)) continue;
                // Must follow the transparency test, or a disabled glyph would become a solid
                // block of shadow colour.
                if (b.style & TBBS_DISABLED) p = fw::ToPixel(kShadow);
                int dx = ox + x, dy = oy + y;
                if (!clip.PtInRect(CPoint(dx, dy))) continue;
                if (s && s->Contains(area.left + dx, area.top + dy))
                    s->Set(area.left + dx, area.top + dy, p);
            }
    }
}

// Destroys the window before its object is freed, and checks first because the window may already
// be gone. Calling it without a tip does nothing. The empty pointer lets OnTimer create the next
// tip.
void CToolBar::HideTip() {
    if (m_tipWnd && CWnd::IsWindow(m_tipWnd.get())) m_tipWnd->DestroyWindow();
    m_tipWnd.reset();
}

// The tip was created with this bar as its parent, so it goes first, while the bar's window still
// exists.
void CToolBar::OnDestroy() {
    HideTip();
    CControlBar::OnDestroy();
}

CToolBar::~CToolBar() {
    HideTip();
}

void CToolBar::OnLButtonDown(UINT, CPoint point) {
    // A press ends the tip for good: the button's command may open a dialog
    // that the tip must not stay painted over.
    KillTimer(kTipTimer);
    HideTip();
    // With the text empty, OnTimer shows no tip until the pointer moves to another button;
    // OnMouseMove ignores moves within the same one.
    m_tip.Empty();
    int i = HitButton(point);
    if (i < 0 || (m_buttons[static_cast<size_t>(i)].style & TBBS_DISABLED)) return;
    m_pressed = i;
    // Capture brings the release here even when the pointer has left the bar, so the button cannot
    // stay drawn as pressed.
    SetCapture();
    Invalidate();
}

// Completes a click only if the button is released over the item where it was pressed; sliding off
// before letting go cancels it.
void CToolBar::OnLButtonUp(UINT, CPoint point) {
    int i = m_pressed;
    m_pressed = -1;
    if (GetCapture() == this) ReleaseCapture();
    Invalidate();
    if (i >= 0 && HitButton(point) == i) {
        CWnd* owner = GetOwner();
        // Posted rather than sent, so the command runs after this handler has returned, even if it
        // opens a dialog or destroys the bar.
        if (owner) owner->PostMessage(WM_COMMAND, m_buttons[static_cast<size_t>(i)].id, 0);
    }
}

// Acts only when the pointer crosses to another button or off the buttons. Moves within one button
// return early, so they neither restart the tip delay nor send the fly-by text again.
void CToolBar::OnMouseMove(UINT, CPoint point) {
    int i = HitButton(point);
    if (i == m_hot) return;
    m_hot = i;
    HideTip();
    Invalidate();
    CWnd* owner = GetOwner();
    if (i >= 0) {
        UINT id = m_buttons[static_cast<size_t>(i)].id;
        if ((m_dwBarStyle & CBRS_TOOLTIPS)) m_tip = PromptPart(id, true);
        if ((m_dwBarStyle & CBRS_FLYBY) && owner) owner->SendMessage(WM_SETMESSAGESTRING, id, 0);
        // Runs even for a bar without tooltips, since the same ticks notice the pointer leaving
        // the bar.
        SetTimer(kTipTimer, 250);
    } else {
        m_tip.Empty();
        if ((m_dwBarStyle & CBRS_FLYBY) && owner)
            owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        KillTimer(kTipTimer);
    }
}

void CToolBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTipTimer) return;
    // The pointer left the bar without a move inside it: clear the hot button.
    CPoint p;
    // Uses the pointer's position now, as no mouse message reaches the bar once the pointer is
    // over another window.
    GetCursorPos(&p);
    ScreenToClient(&p);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(p) && m_hot >= 0) {
        // Does the same clearing as OnMouseMove when it finds no button, ending with the idle
        // message in place of the fly-by text.
        m_hot = -1;
        m_tip.Empty();
        KillTimer(kTipTimer);
        HideTip();
        Invalidate();
        if ((m_dwBarStyle & CBRS_FLYBY) && GetOwner())
            GetOwner()->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        return;
    }
    // The pointer rested on a button: its tip shows below the pointer, unless
    // a dialog or a menu has come up meanwhile.
    if (fw::InnermostModalWindow()) {
        KillTimer(kTipTimer);
        HideTip();
        return;
    }
    // The timer keeps ticking while the tip is up; the m_tipWnd test stops each further tick from
    // creating another.
    if (!m_tip.IsEmpty() && !m_tipWnd && m_hot >= 0) {
        m_tipWnd = std::make_unique<TipWnd>();
        CPoint at;
        GetCursorPos(&at);
        int width;
        {
            // The block releases this DC before the tip window is created. A 40 pixel text gives a
            // 48 pixel window, which leaves room for the 3 pixel indent and the border.
            CClientDC dc(this);
            width = dc.GetTextExtent(m_tip).cx + 8;
        }
        // Opening 20 pixels lower keeps the tip out from under the pointer, where the next mouse
        // move would hide it.
        m_tipWnd->CreateEx(0, nullptr, m_tip, WS_POPUP | WS_BORDER | WS_VISIBLE,
                           CRect(at.x, at.y + 20, at.x + width, at.y + 20 + 18), this, 0);
    }
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // Keeps the alignment bits alone and falls back to the bottom edge when none is given.
    m_dwBarStyle = (dwStyle & CBRS_ALIGN_ANY) ? (dwStyle & CBRS_ALIGN_ANY) : CBRS_ALIGN_BOTTOM;
    if (!CWnd::CreateEx(0, nullptr, nullptr, WS_CHILD | (dwStyle & WS_VISIBLE),
                        CRect(0, 0, 100, kStatusH), pParentWnd, nID))
        return FALSE;
    Attach(pParentWnd);
    return TRUE;
}

// Falls back to 7 pixels when the font reports no average width, so the result is always positive.
int CStatusBar::AverageCharWidth() const {
    CClientDC dc(const_cast<CStatusBar*>(this));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    return tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 7;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int n) {
    m_panes.clear();
    CClientDC dc(this);
    for (int i = 0; i < n; ++i) {
        Pane p;
        p.id = ids ? ids[i] : 0;
        // Only a separator in first place becomes the borderless, stretching message pane.
        p.style = i == 0 && p.id == ID_SEPARATOR ? SBPS_NOBORDERS | SBPS_STRETCH : SBPS_NORMAL;
        if (p.id != ID_SEPARATOR) {
            // The program's own string wins over the built-in texts. An unknown id without a
            // string gets an empty pane.
            if (!p.text.LoadString(p.id)) {
                // The framework's own indicator texts.
                p.text = p.id == ID_INDICATOR_CAPS   ? "CAP"
                         : p.id == ID_INDICATOR_NUM  ? "NUM"
                         : p.id == ID_INDICATOR_SCRL ? "SCRL"
                                                     : "";
            }
            // The width is fixed from this first text. SetPaneText does not measure again, so
            // longer text is cut off when painted; SetPaneInfo can widen the pane.
            p.width = dc.GetTextExtent(p.text).cx;
        } else {
            p.width = i == 0 ? 0 : 4;
        }
        m_panes.push_back(p);
    }
    if (!m_panes.empty() && m_panes[0].id == ID_SEPARATOR)
        m_panes[0].text = PromptPart(AFX_IDS_IDLEMESSAGE, false).IsEmpty()
                              ? CString("Ready")
                              : PromptPart(AFX_IDS_IDLEMESSAGE, false);
    Invalidate();
    return TRUE;
}

// Keeps the pane's text and enabled state. The whole bar is repainted because a new width also
// moves the neighbouring panes.
void CStatusBar::SetPaneInfo(int i, UINT nID, UINT nStyle, int cxWidth) {
    if (i < 0 || i >= GetCount()) return;
    Pane& p = m_panes[static_cast<size_t>(i)];
    p.id = nID;
    p.style = nStyle;
    p.width = cxWidth;
    Invalidate();
}

void CStatusBar::GetPaneInfo(int i, UINT& nID, UINT& nStyle, int& cxWidth) const {
    if (i < 0 || i >= GetCount()) {
        nID = 0, nStyle = 0, cxWidth = 0;
        return;
    }
    const Pane& p = m_panes[static_cast<size_t>(i)];
    nID = p.id, nStyle = p.style, cxWidth = p.width;
}

// Null counts as empty text, and unchanged text returns TRUE without a repaint. With bUpdate false
// the text is stored but shows only at the next paint.
BOOL CStatusBar::SetPaneText(int i, LPCTSTR text, BOOL bUpdate) {
    if (i < 0 || i >= GetCount()) return FALSE;
    CString t = text ? text : "";
    Pane& p = m_panes[static_cast<size_t>(i)];
    if (p.text == t) return TRUE;
    p.text = t;
    if (bUpdate) {
        CRect r;
        GetItemRect(i, &r);
        InvalidateRect(&r);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int i) const {
    return i >= 0 && i < GetCount() ? m_panes[static_cast<size_t>(i)].text : CString();
}

// Separators are matched here, unlike in the toolbar, so ID_SEPARATOR finds the message pane when
// it comes first.
int CStatusBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<size_t>(i)].id == id) return i;
    return -1;
}

UINT CStatusBar::GetItemID(int i) const {
    return i >= 0 && i < GetCount() ? m_panes[static_cast<size_t>(i)].id : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT r) const {
    CRect client;
    GetClientRect(&client);
    // Fixed panes are laid out from the right; the stretching pane takes
    // what is left.
    int fixed = 0;
    // Each fixed pane takes its width plus 8: 6 of padding and a gap of 2. In a 400 pixel bar with
    // two 24 pixel indicators, fixed is 64, the message pane gets 400 - 4 - 64 = 332 and spans 2
    // to 334, and the indicators span 334 to 364 and 366 to 396.
    for (const Pane& p : m_panes)
        if (!(p.style & SBPS_STRETCH)) fixed += p.width + 8;
    int x = 2;
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& p = m_panes[static_cast<size_t>(i)];
        // In a bar too narrow for its fixed panes the stretching pane shrinks to nothing instead
        // of getting a negative width.
        int w = (p.style & SBPS_STRETCH) ? std::max(0, client.Width() - 4 - fixed) : p.width + 6;
        if (i == nIndex) {
            *r = CRect(x, 2, x + w, client.bottom - 1);
            return;
        }
        x += w + ((p.style & SBPS_STRETCH) ? 0 : 2);
    }
    *r = CRect();
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
    return CSize(32767, kStatusH);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
    for (int i = 0; i < GetCount(); ++i) {
        Pane& p = m_panes[static_cast<size_t>(i)];
        if (p.id == ID_SEPARATOR) continue;
        CBarCmdUI ui;
        ui.m_nID = p.id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_pOther = this;
        // Panes without a handler keep their state.
        ui.DoUpdate(pTarget, FALSE);
        // DoUpdate clears m_bEnableChanged first, so it is set here only if a handler called
        // Enable.
        if (ui.m_bEnableChanged && ui.m_enabled != p.enabled) {
            p.enabled = ui.m_enabled;
            CRect r;
            GetItemRect(i, &r);
            InvalidateRect(&r);
        }
        if (ui.m_textSet) SetPaneText(i, ui.m_text);
    }
}

void CStatusBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, kFace);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& p = m_panes[static_cast<size_t>(i)];
        CRect r;
        GetItemRect(i, &r);
        if (!(p.style & SBPS_NOBORDERS)) {
            dc.FillSolidRect(CRect(r.left, r.top, r.right, r.top + 1), kShadow);
            dc.FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom), kShadow);
        }
        // An indicator whose state is off shows no text.
        if (!p.enabled) continue;
        // Saving and restoring confines the clip to this pane. Without it the clips would
        // intersect from pane to pane and later texts would vanish.
        dc.SaveDC();
        dc.IntersectClipRect(r);
        dc.TextOut(r.left + 3, r.top + 2, p.text);
        dc.RestoreDC(-1);
    }
}
