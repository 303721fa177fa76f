/*
 * Runs an open menu as a modal loop and answers questions about it from outside. An invisible
 * Tracker window takes the capture and the focus, turns mouse and key messages into highlighting,
 * opening and closing, and keeps a stack of levels, each with a plain popup window that merely
 * paints. Callers must construct the tracker, Start it, open the first title or popup, then Run
 * it; the chosen command id comes back as the result of Run, with 0 for a dismissed menu. While it
 * runs, g_active points at the tracker, and the free functions at the end read it.
 */
#include "fw/wnd/MenuTracking.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "fw/gdi/GdiObjects.h"
#include "fw/wnd/Frame.h"
#include "fw/wnd/Look.h"
#include "fw/wnd/WndDC.h"
#include "fw/wnd/WndState.h"

namespace fw {
namespace {
using namespace fw::look;

// Measure, ItemRect and Paint all build on these heights, so a change here moves sizing, hit
// testing and drawing together.
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 7;
constexpr int kEdge = 3; // the popup's raised edge and the gap inside it

bool Greyed(const CMenu::Item& it) {
    return (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
}
bool Separator(const CMenu::Item& it) {
    return (it.flags & MF_SEPARATOR) != 0;
}

// The caption before its accelerator text ('&' kept for the underline), and
// the accelerator text.
CString Caption(const CString& text) {
    std::string t = text.str();
    size_t tab = t.find('\t');
    return CString(tab == std::string::npos ? t : t.substr(0, tab));
}
CString AccelText(const CString& text) {
    std::string t = text.str();
    size_t tab = t.find('\t');
    return CString(tab == std::string::npos ? std::string() : t.substr(tab + 1));
}

// Text as menus draw it: grey embossed when greyed (unless highlighted).
void MenuText(CDC& dc, const CString& text, CRect r, UINT format, bool grey, bool hot) {
    dc.SetBkMode(TRANSPARENT);
    // The embossed look comes from the order: a light copy one pixel down and right first, then
    // the grey text over it. On the highlight the light copy is left out.
    if (grey && !hot) {
        CRect shadow = r;
        shadow.OffsetRect(1, 1);
        dc.SetTextColor(kLight);
        dc.DrawText(text, &shadow, format);
    }
    dc.SetTextColor(grey ? kShadow : hot ? kLight : RGB(0, 0, 0));
    dc.DrawText(text, &r, format);
}

class Tracker;
// Set at the end of a successful Start and cleared by Run as soon as the loop ends. Being non-null
// is what makes a second Start fail, so menus cannot nest.
Tracker* g_active = nullptr;

// One open popup: draws its level of the tracker.
class PopupWnd : public CWnd {
  public:
    // The level number never needs updating, because levels are pushed and popped only at the end
    // of the stack. The tracker owns the popup and so outlives it.
    PopupWnd(Tracker* tracker, size_t level) : m_tracker(tracker), m_level(level) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    Tracker* m_tracker;
    size_t m_level;
};

// The invisible window that holds the mouse capture, the focus and the modal
// loop while a menu is open.  It sits at the screen's origin with no frame,
// so its client coordinates are screen coordinates.
class Tracker : public CWnd {
  public:
    struct Level {
        // Borrowed: it points into the caller's menu or into m_barCopy, which must stay in place
        // while the level is open.
        CMenu* menu = nullptr;
        std::unique_ptr<PopupWnd> wnd;
        int hot = -1;
    };

    Tracker(CWnd* owner, UINT flags) : m_owner(owner), m_flags(flags) {}

    bool Start() {
        if (g_active) return false;
        if (!CreateEx(0, nullptr, "menu", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0)) return false;
        // The previous holders must be read before the next two calls replace them; Run gives
        // capture and focus back to them. Everything that can fail comes earlier, so a failed
        // Start leaves capture, focus and g_active untouched.
        m_oldCapture = CWnd::GetCapture();
        m_oldFocus = CWnd::GetFocus();
        SetCapture();
        SetFocus();
        g_active = this;
        return true;
    }

    // Teardown lives here alone; End only stops the loop. The command is returned rather than run,
    // so the callers act on it after the popups are gone and the old focus is back.
    int Run() {
        int result = RunModalLoop();
        // Cleared first, so that when the bar is repainted OpenMenuBarFrame reports no frame and
        // the title loses its highlight.
        g_active = nullptr;
        CloseFrom(0);
        if (m_bar) {
            // The title must be invalidated before m_title is reset, as InvalidateTitle ignores
            // -1.
            InvalidateTitle(m_title);
            m_title = -1;
        }
        Prompt(true);
        if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
        // The loop dispatched messages for other windows too, so the old holders of capture and
        // focus may have been destroyed since Start.
        if (m_oldCapture && CWnd::IsWindow(m_oldCapture)) m_oldCapture->SetCapture();
        DestroyWindow();
        if (m_oldFocus && CWnd::IsWindow(m_oldFocus)) m_oldFocus->SetFocus();
        return result > 0 ? result : 0;
    }

    // Menu bar tracking.
    // byPress: the button that opened it is still down.
    void SetBar(CWnd* frame, bool byPress) {
        m_bar = frame;
        m_openedByPress = byPress;
    }
    void OpenTitle(int title, bool byKeyboard) {
        // Must come before m_barCopy is replaced below: the open levels hold pointers into that
        // copy.
        CloseFrom(0);
        // The title left and the title entered are both marked dirty, so the highlight moves in
        // one repaint.
        InvalidateTitle(m_title);
        m_title = title;
        InvalidateTitle(m_title);
        CMenu* bar = m_bar ? m_bar->GetMenu() : nullptr;
        if (!bar || title < 0 || title >= static_cast<int>(bar->m_items.size())) return;
        CMenu::Item& item = bar->m_items[static_cast<size_t>(title)];
        // A greyed title or a plain command has no popup to show, but tracking goes on with the
        // title highlighted, so the mouse or the arrow keys can still move to its neighbours.
        if (!item.sub || Greyed(item)) {
            Prompt(false);
            return;
        }
        // A copy: the frame may rebuild its menu while the popup is up.
        m_barCopy = std::make_unique<CMenu>(*item.sub);
        CRect r = MenuBarTitleRect(m_bar, title);
        Open(m_barCopy.get(), CPoint(r.left, r.bottom), CRect(), static_cast<UINT>(title),
             byKeyboard);
    }

    // Opens a popup for the menu at the point; a submenu flips to the left of
    // its parent item when it does not fit on the right.
    void Open(CMenu* menu, CPoint at, const CRect& parentItem, UINT index, bool byKeyboard) {
        // Sent before the menu is measured, so items the owner adds, removes or renames in
        // response are counted in the popup's size.
        if (m_owner && CWnd::IsWindow(m_owner))
            m_owner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                                 static_cast<LPARAM>(index));
        Level level;
        level.menu = menu;
        // The present size of the stack is the index this level gets once pushed. If the window
        // cannot be created, the Level is simply dropped and the stack stays as it was.
        level.wnd = std::make_unique<PopupWnd>(this, m_levels.size());
        if (!level.wnd->CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0))
            return;
        CSize size = MenuPopupSize(*menu);
        CSize screen = GetHost().ScreenSize();
        int x = at.x, y = at.y;
        if (m_flags & TPM_RIGHTALIGN)
            x -= size.cx;
        else if (m_flags & TPM_CENTERALIGN)
            x -= size.cx / 2;
        // OpenSub passes the whole parent popup as parentItem. With a parent from 900 to 1000, a
        // screen 1024 wide and a submenu of 120, x starts at 997 and would end at 1117, so it
        // becomes 900 - 120 + 3 = 783. The popups overlap by kEdge on either side.
        if (!parentItem.IsRectEmpty() && x + size.cx > screen.cx)
            x = parentItem.left - size.cx + kEdge;
        // The limit of 0 is applied last, so a popup larger than the screen keeps its left and top
        // edges visible and runs off the far side.
        x = std::max(0, std::min(x, static_cast<int>(screen.cx) - size.cx));
        y = std::max(0, std::min(y, static_cast<int>(screen.cy) - size.cy));
        level.wnd->SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_SHOWWINDOW);
        // Only the keyboard gets a first highlight; with the mouse the pointer decides.
        if (byKeyboard) level.hot = NextSelectable(*menu, -1, +1);
        m_levels.push_back(std::move(level));
        Prompt(false);
    }

    // Closes from the innermost popup outwards until the given number of levels is left; 0 closes
    // them all, and a number not below the present depth does nothing.
    void CloseFrom(size_t level) {
        while (m_levels.size() > level) {
            if (m_levels.back().wnd && CWnd::IsWindow(m_levels.back().wnd.get()))
                m_levels.back().wnd->DestroyWindow();
            m_levels.pop_back();
        }
    }

    // Captions and accelerator texts are maximised separately, so the widest of each fit side by
    // side. With a caption of 24 and an accelerator of 40, the text column stays at its minimum of
    // 60, the other is 40 + 24 = 64, and the width is 6 + 20 + 60 + 64 + 20 = 170. Two items
    // around a separator are 6 + 18 + 7 + 18 = 49 high.
    static CSize Measure(CDC& dc, const CMenu& menu) {
        int textW = 60, accelW = 0, h = 2 * kEdge;
        for (const CMenu::Item& it : menu.m_items) {
            if (Separator(it)) {
                h += kSeparatorHeight;
                continue;
            }
            textW =
                std::max(textW, static_cast<int>(dc.GetTextExtent(MenuCaptionPlain(it.text)).cx));
            CString acc = AccelText(it.text);
            if (!acc.IsEmpty())
                accelW = std::max(accelW, static_cast<int>(dc.GetTextExtent(acc).cx) + 24);
            h += kItemHeight;
        }
        return CSize(2 * kEdge + 20 + textW + accelW + 20, h);
    }

    // Item rectangles of a level, in its popup's window coordinates.
    CRect ItemRect(size_t level, int item) const {
        if (level >= m_levels.size() || !m_levels[level].wnd) return CRect();
        const CMenu& menu = *m_levels[level].menu;
        if (item < 0 || item >= static_cast<int>(menu.m_items.size())) return CRect();
        CRect wr;
        m_levels[level].wnd->GetWindowRect(&wr);
        // Adds up the heights above the item. After one item and one separator the third entry
        // starts at 3 + 18 + 7 = 28 and ends at 46, which leaves the 3 pixels of lower edge that
        // Measure allowed for. A bad level or index gives an empty rectangle.
        int y = kEdge;
        for (int i = 0; i < item; ++i)
            y += Separator(menu.m_items[static_cast<size_t>(i)]) ? kSeparatorHeight : kItemHeight;
        int h = Separator(menu.m_items[static_cast<size_t>(item)]) ? kSeparatorHeight : kItemHeight;
        return CRect(kEdge, y, wr.Width() - kEdge, y + h);
    }

    CRect ScreenItemRect(size_t level, int item) const {
        CRect r = ItemRect(level, item);
        if (r.IsRectEmpty()) return r;
        CRect wr;
        m_levels[level].wnd->GetWindowRect(&wr);
        r.OffsetRect(wr.TopLeft());
        return r;
    }

    void Paint(size_t level, CDC& dc) {
        // Open shows the window before pushing its Level, so a paint arriving in between finds no
        // level yet and must draw nothing.
        if (level >= m_levels.size()) return;
        const Level& L = m_levels[level];
        CRect client;
        L.wnd->GetClientRect(&client);
        detail::DrawRaisedBox(dc, client, false);
        for (int i = 0; i < static_cast<int>(L.menu->m_items.size()); ++i) {
            const CMenu::Item& it = L.menu->m_items[static_cast<size_t>(i)];
            CRect r = ItemRect(level, i);
            if (Separator(it)) {
                // The groove is two lines, dark over light, around the middle: 7 / 2 = 3, so they
                // lie 2 and 3 pixels below the top.
                int y = r.top + kSeparatorHeight / 2;
                dc.FillSolidRect(CRect(r.left + 1, y - 1, r.right - 1, y), kShadow);
                dc.FillSolidRect(CRect(r.left + 1, y, r.right - 1, y + 1), kLight);
                continue;
            }
            bool hot = i == L.hot, grey = Greyed(it);
            if (hot) dc.FillSolidRect(r, kHighlight);
            COLORREF ink = grey ? kShadow : hot ? kLight : RGB(0, 0, 0);
            if (it.flags & MF_CHECKED) {
                // A check mark in the left column.
                int cx = r.left + 8, cy = r.top + r.Height() / 2;
                // Three columns step down to the right and three step back up, each 3 pixels tall;
                // the single column after the loop lengthens the rising stroke to four.
                for (int k = 0; k < 3; ++k) {
                    dc.FillSolidRect(CRect(cx - 3 + k, cy - 1 + k, cx - 2 + k, cy + 2 + k), ink);
                    dc.FillSolidRect(CRect(cx + k, cy + 1 - k, cx + 1 + k, cy + 4 - k), ink);
                }
                dc.FillSolidRect(CRect(cx + 3, cy - 2, cx + 4, cy + 1), ink);
            }
            MenuText(dc, Caption(it.text), CRect(r.left + 20, r.top, r.right - 16, r.bottom),
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE, grey, hot);
            // The accelerator shares the caption's rectangle but is right-aligned. It is drawn
            // with DT_NOPREFIX so that an '&' in it shows as itself.
            CString acc = AccelText(it.text);
            if (!acc.IsEmpty())
                MenuText(dc, acc, CRect(r.left + 20, r.top, r.right - 16, r.bottom),
                         DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, grey, hot);
            if (it.sub) {
                // The arrow of a submenu.
                int ax = r.right - 10, ay = r.top + r.Height() / 2;
                // Columns of 7, 5, 3 and 1 pixels make a triangle pointing right.
                for (int k = 0; k < 4; ++k)
                    dc.FillSolidRect(CRect(ax + k, ay - 3 + k, ax + k + 1, ay + 4 - k), ink);
            }
        }
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The words are read as signed, because with the mouse captured the pointer can be left of
        // or above the window and the coordinates negative. For messages other than the mouse's,
        // pt has no meaning and is not used.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        switch (message) {
        case WM_MOUSEMOVE:
            ClientToScreen(&pt);
            OnMove(pt);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            ClientToScreen(&pt);
            OnPress(pt);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            ClientToScreen(&pt);
            // Without TPM_RIGHTBUTTON the right button cannot choose from a popup, though its
            // press outside still dismisses. Menus opened from the bar accept both buttons.
            if (message == WM_RBUTTONUP && !m_bar && !(m_flags & TPM_RIGHTBUTTON)) return 0;
            OnRelease(pt);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            OnKey(static_cast<UINT>(wParam));
            return 0;
        // These follow key presses that OnKey has already dealt with; they are swallowed so that
        // default processing does not act on the same key again.
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return 0;
        case WM_CLOSE:
            End(0);
            return 0;
        // The tracker's own capture changes in Start and Run fall outside the modal loop, so the
        // IsInModalLoop test keeps them from counting as a dismissal.
        case WM_CAPTURECHANGED:
            // Another window took the mouse: the menu goes.
            if (reinterpret_cast<CWnd*>(lParam) != this && IsInModalLoop()) End(0);
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

    CMenu* InnermostMenu() const { return m_levels.empty() ? nullptr : m_levels.back().menu; }
    size_t Levels() const { return m_levels.size(); }
    int Hot(size_t level) const { return level < m_levels.size() ? m_levels[level].hot : -1; }
    CWnd* BarFrame() const { return m_bar; }
    int Title() const { return m_title; }
    // Only asks the loop to stop; the levels stay alive until Run closes them, so a handler
    // further up the call stack can still finish its work on them.
    void End(int result) {
        if (IsInModalLoop()) EndModalLoop(result);
    }

  private:
    // A level with item -1 means the pointer is over a popup but on its edge or a separator. A
    // title is filled in only when no popup was hit.
    struct Hit {
        int level = -1, item = -1, title = -1;
    };

    Hit HitAt(CPoint screen) const {
        Hit h;
        // Innermost first, because a submenu overlaps its parent by a few pixels and has to win
        // there.
        for (int l = static_cast<int>(m_levels.size()) - 1; l >= 0; --l) {
            CRect wr;
            m_levels[static_cast<size_t>(l)].wnd->GetWindowRect(&wr);
            if (!wr.PtInRect(screen)) continue;
            h.level = l;
            const CMenu& menu = *m_levels[static_cast<size_t>(l)].menu;
            for (int i = 0; i < static_cast<int>(menu.m_items.size()); ++i)
                if (ScreenItemRect(static_cast<size_t>(l), i).PtInRect(screen) &&
                    !Separator(menu.m_items[static_cast<size_t>(i)]))
                    h.item = i;
            return h;
        }
        if (m_bar && m_bar->GetMenu())
            for (int t = 0; t < static_cast<int>(m_bar->GetMenu()->m_items.size()); ++t)
                if (MenuBarTitleRect(m_bar, t).PtInRect(screen)) h.title = t;
        return h;
    }

    // Wraps round and skips separators but not greyed items, which can be highlighted though not
    // run. In item, separator, item, Down goes from 0 past 1 to 2, then (2 + 1 + 3) % 3 = 0. An
    // empty menu, or one of separators alone, gives -1.
    static int NextSelectable(const CMenu& menu, int from, int step) {
        int n = static_cast<int>(menu.m_items.size());
        // From nothing highlighted, Down starts at the first item, Up at the last.
        int i = from < 0 ? (step > 0 ? -1 : n) : from;
        for (int k = 0; k < n; ++k) {
            i = (i + step + n) % n;
            if (!Separator(menu.m_items[static_cast<size_t>(i)])) return i;
        }
        return -1;
    }

    void SetHot(size_t level, int item) {
        // Mouse moves within one item stop here, which spares a repaint and a prompt message for
        // each of them.
        if (level >= m_levels.size() || m_levels[level].hot == item) return;
        m_levels[level].hot = item;
        m_levels[level].wnd->Invalidate();
        Prompt(false);
    }

    // Opens the submenu of the level's item (closing deeper ones first).
    void OpenSub(size_t level, int item, bool byKeyboard) {
        CMenu::Item& it = m_levels[level].menu->m_items[static_cast<size_t>(item)];
        if (!it.sub || Greyed(it)) return;
        // The submenu is already up, perhaps opened by hovering. Reopening it would flicker and
        // lose its deeper levels, so the keyboard merely moves into it.
        if (m_levels.size() > level + 1 && m_levels[level + 1].menu == it.sub.get()) {
            if (byKeyboard && m_levels[level + 1].hot < 0)
                SetHot(level + 1, NextSelectable(*it.sub, -1, +1));
            return;
        }
        CloseFrom(level + 1);
        CRect r = ScreenItemRect(level, item);
        CRect wr;
        m_levels[level].wnd->GetWindowRect(&wr);
        // Raising the popup by kEdge cancels its own top edge, so its first item lines up with the
        // parent item.
        Open(it.sub.get(), CPoint(wr.right - kEdge, r.top - kEdge), wr, static_cast<UINT>(item),
             byKeyboard);
    }

    void Activate(size_t level, int item) {
        const CMenu::Item& it = m_levels[level].menu->m_items[static_cast<size_t>(item)];
        // Choosing a greyed item does nothing and leaves the menu open.
        if (Separator(it) || Greyed(it)) return;
        if (it.sub) {
            OpenSub(level, item, true);
            return;
        }
        End(static_cast<int>(it.id));
    }

    void OnMove(CPoint screen) {
        Hit h = HitAt(screen);
        if (h.level >= 0) {
            size_t l = static_cast<size_t>(h.level);
            // On a separator or the edge the item is -1: the highlight goes, but deeper popups
            // stay, so crossing a separator does not close a submenu.
            SetHot(l, h.item);
            if (h.item >= 0 && m_levels[l].menu->m_items[static_cast<size_t>(h.item)].sub)
                OpenSub(l, h.item, false);
            else if (h.item >= 0)
                CloseFrom(l + 1);
            return;
        }
        // Once a menu of the bar is open, moving onto another title is enough to switch to it; no
        // press is needed.
        if (h.title >= 0 && h.title != m_title) {
            OpenTitle(h.title, false);
            return;
        }
        // Outside: the innermost popup shows nothing highlighted unless its
        // highlighted item's submenu is open.
        if (!m_levels.empty()) SetHot(m_levels.size() - 1, -1);
    }

    // A click on a title runs like this: the press opens the menu and sets m_openedByPress, the
    // release clears the flag and leaves the menu open, and the next press on the same title finds
    // the flag clear and closes it.
    void OnPress(CPoint screen) {
        Hit h = HitAt(screen);
        if (h.level >= 0) return; // the release decides
        if (h.title >= 0) {
            if (h.title == m_title && !m_openedByPress) {
                End(0); // a press on the open title closes its menu
                return;
            }
            OpenTitle(h.title, false);
            m_openedByPress = true;
            return;
        }
        End(0);
    }

    void OnRelease(CPoint screen) {
        Hit h = HitAt(screen);
        // The flag covers a single release, so it is read and cleared before any branch returns.
        // Pressing a title, dragging to an item and releasing there runs that item.
        bool opening = m_openedByPress;
        m_openedByPress = false;
        if (h.level >= 0 && h.item >= 0) {
            Activate(static_cast<size_t>(h.level), h.item);
            return;
        }
        if (h.title >= 0 && h.title == m_title && opening) {
            // The release of the press that opened the menu: it stays open;
            // a title that is a plain command runs.
            CMenu* bar = m_bar->GetMenu();
            const CMenu::Item& item = bar->m_items[static_cast<size_t>(h.title)];
            if (!item.sub && !Greyed(item)) End(static_cast<int>(item.id));
        }
    }

    void OnKey(UINT vk) {
        // Neither a popup nor a bar: the popup's window could not be created. Any key then ends
        // the loop, as there is nothing left to steer.
        if (m_levels.empty() && !m_bar) {
            End(0);
            return;
        }
        // Keys act on the innermost popup. When a title of the bar has no popup, menu is null and
        // hot is -1, and only the keys that change titles or end tracking have an effect.
        size_t l = m_levels.empty() ? 0 : m_levels.size() - 1;
        CMenu* menu = m_levels.empty() ? nullptr : m_levels[l].menu;
        int hot = m_levels.empty() ? -1 : m_levels[l].hot;
        CMenu* bar = m_bar ? m_bar->GetMenu() : nullptr;
        int titles = bar ? static_cast<int>(bar->m_items.size()) : 0;
        switch (vk) {
        case VK_ESCAPE:
            // Escape backs out one level at a time and ends tracking only from the first popup.
            if (m_levels.size() > 1)
                CloseFrom(m_levels.size() - 1);
            else
                End(0);
            break;
        case VK_MENU:
        case VK_F10:
        case VK_F4:
            End(0);
            break;
        case VK_UP:
        case VK_DOWN:
            if (menu) SetHot(l, NextSelectable(*menu, hot, vk == VK_DOWN ? +1 : -1));
            break;
        case VK_RIGHT:
            // Right enters a submenu if the highlighted item has one it can open; otherwise it
            // moves to the next title. With three titles, Right from 2 gives 0, and Left from 0
            // gives (0 - 1 + 3) % 3 = 2.
            if (menu && hot >= 0 && menu->m_items[static_cast<size_t>(hot)].sub &&
                !Greyed(menu->m_items[static_cast<size_t>(hot)]))
                OpenSub(l, hot, true);
            else if (titles > 0)
                OpenTitle((m_title + 1) % titles, true);
            break;
        case VK_LEFT:
            if (m_levels.size() > 1)
                CloseFrom(m_levels.size() - 1);
            else if (titles > 0)
                OpenTitle((m_title - 1 + titles) % titles, true);
            break;
        case VK_RETURN:
            if (menu && hot >= 0) Activate(l, hot);
            break;
        default:
            if (menu && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
                for (int i = 0; i < static_cast<int>(menu->m_items.size()); ++i)
                    if (MnemonicOf(menu->m_items[static_cast<size_t>(i)].text) ==
                        static_cast<char>(vk)) {
                        // The highlight is set before activating, so a greyed item is still shown
                        // as found although it does not run. The search stops there: Activate may
                        // have opened a submenu or ended the loop.
                        SetHot(l, i);
                        Activate(l, i);
                        break;
                    }
            break;
        }
    }

    void InvalidateTitle(int title) {
        if (m_bar && title >= 0) detail::AddDirty(MenuBarTitleRect(m_bar, title));
    }

    // The status bar of the owner's frame shows the highlighted item's prompt.
    void Prompt(bool closing) {
        CWnd* top = m_owner && CWnd::IsWindow(m_owner) ? m_owner->GetTopLevelParent() : nullptr;
        // The cast of a null pointer is null, so an owner that is missing, destroyed or not inside
        // a frame window simply gets no prompts.
        if (!dynamic_cast<CFrameWnd*>(top)) return;
        if (closing) {
            top->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
            return;
        }
        UINT id = 0;
        // The deepest highlighted level wins. A highlighted popup entry sets the id back to 0,
        // which blanks the prompt instead of leaving that of an outer level.
        for (const Level& L : m_levels)
            if (L.hot >= 0) {
                const CMenu::Item& it = L.menu->m_items[static_cast<size_t>(L.hot)];
                id = it.sub ? 0 : it.id;
            }
        if (id)
            top->SendMessage(WM_SETMESSAGESTRING, id, 0);
        else
            top->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(""));
    }

    // Not owned, and it may be destroyed while the loop runs, so its users test it with IsWindow
    // first.
    CWnd* m_owner;
    UINT m_flags;
    CWnd* m_bar = nullptr;
    int m_title = -1;
    // Owns the menu that the first level and its submenus point into when the bar is tracked; a
    // popup from TrackPopup uses the caller's menu directly.
    std::unique_ptr<CMenu> m_barCopy;
    std::vector<Level> m_levels;
    bool m_openedByPress = false;
    CWnd* m_oldCapture = nullptr;
    CWnd* m_oldFocus = nullptr;
};

LRESULT PopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        m_tracker->Paint(m_level, dc);
        return 0;
    }
    // Claims the background as erased, leaving the whole surface to Paint and avoiding a flash
    // between the two.
    if (message == WM_ERASEBKGND) return 1;
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace

void TrackMenuBar(CWnd* frame, int index, bool byKeyboard) {
    if (!frame || !frame->GetMenu()) return;
    Tracker tracker(frame, TPM_LEFTALIGN);
    // The bar must be set before OpenTitle, which finds the title's menu through it. A menu opened
    // with the keyboard has no pending release to wait for.
    tracker.SetBar(frame, !byKeyboard);
    if (!tracker.Start()) return;
    tracker.OpenTitle(index, byKeyboard);
    int id = tracker.Run();
    // Posted once tracking is over, so the command runs from the normal message loop; the frame
    // may have been closed during tracking.
    if (id && CWnd::IsWindow(frame)) frame->PostMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// The menu is used in place, so it must stay alive and keep its items until this returns. The
// empty parent rectangle turns off the flip to the left; the popup is only kept within the screen.
int TrackPopup(CMenu* menu, UINT flags, CPoint at, CWnd* owner) {
    if (!menu) return 0;
    Tracker tracker(owner, flags);
    if (!tracker.Start()) return 0;
    tracker.Open(menu, at, CRect(), 0, false);
    return tracker.Run();
}

CSize MenuPopupSize(const CMenu& menu) {
    CDC dc;
    return Tracker::Measure(dc, menu);
}

CRect MenuBarTitleRect(CWnd* frame, int index) {
    std::vector<CRect> rects = detail::MenuBarTitleRects(frame);
    if (index < 0 || index >= static_cast<int>(rects.size())) return CRect();
    return rects[static_cast<size_t>(index)];
}

// Also 0 while the bar is tracked on a title without a popup, so 0 does not prove that no menu is
// active.
int OpenMenuLevels() {
    return g_active ? static_cast<int>(g_active->Levels()) : 0;
}

CRect OpenMenuItemRect(int level, int item) {
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (!g_active || level < 0) return CRect();
    return g_active->ScreenItemRect(static_cast<size_t>(level), item);
}

int OpenMenuHotItem(int level) {
    return g_active && level >= 0 ? g_active->Hot(static_cast<size_t>(level)) : -1;
}

// Null, with index -1, both when nothing is tracked and when the open menu is a popup that does
// not hang from a bar.
CWnd* OpenMenuBarFrame(int* index) {
    CWnd* frame = g_active ? g_active->BarFrame() : nullptr;
    if (index) *index = frame ? g_active->Title() : -1;
    return frame;
}

CMenu* TrackedPopupMenu() {
    return g_active ? g_active->InnermostMenu() : nullptr;
}

void EndTrackedPopupMenu(UINT id) {
    if (g_active) g_active->End(static_cast<int>(id));
}

} // namespace fw
