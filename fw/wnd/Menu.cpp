// Menus: resources, items and their state, the menu bar drawn by fw, popup
// menus tracked modally, and accelerator tables.
#include <algorithm>
#include <map>
#include <string>

#include "fw/gdi/GdiObjects.h"
#include "fw/wnd/Menu.h"
#include "fw/wnd/WndDC.h"
#include "fw/wnd/WndState.h"

namespace fw {
namespace {

std::map<UINT, std::vector<MenuRes>>& MenuTables() {
    static std::map<UINT, std::vector<MenuRes>> t;
    return t;
}
std::map<UINT, std::vector<ACCEL>>& AccelTables() {
    static std::map<UINT, std::vector<ACCEL>> t;
    return t;
}

constexpr int kBarHeight = 19;
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 7;
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kHighlight = RGB(10, 36, 106);
constexpr COLORREF kGrey = RGB(128, 128, 128);

CMenu* g_tracked = nullptr;
CWnd* g_trackWnd = nullptr;

} // namespace

void RegisterMenuResource(UINT id, std::span<const MenuRes> entries) {
    MenuTables()[id].assign(entries.begin(), entries.end());
}

bool HasMenuResource(UINT id) {
    return MenuTables().count(id) != 0;
}

void RegisterAcceleratorResource(UINT id, std::span<const ACCEL> entries) {
    AccelTables()[id].assign(entries.begin(), entries.end());
}

UINT FindAccelerator(HACCEL table, const MSG& msg) {
    if (!table || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)) return 0;
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0,
         alt = GetKeyState(VK_MENU) < 0;
    UINT vk = static_cast<UINT>(msg.wParam);
    for (const ACCEL& a : *table) {
        if (!(a.fVirt & FVIRTKEY)) {
            // Character accelerators match the key of an unshifted letter.
            if (!ctrl && !alt && vk == static_cast<UINT>(std::toupper(a.key)) &&
                !shift == !std::isupper(a.key))
                return a.cmd;
            continue;
        }
        if (a.key != vk) continue;
        if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl ||
            ((a.fVirt & FALT) != 0) != alt)
            continue;
        return a.cmd;
    }
    return 0;
}

CString MenuCaptionPlain(const CString& text) {
    std::string t = text.GetString();
    size_t tab = t.find('\t');
    if (tab != std::string::npos) t.resize(tab);
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '&') {
            if (i + 1 < t.size() && t[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += t[i];
    }
    return CString(out.c_str());
}

void UpdateMenuItems(CMenu* menu, CCmdTarget* target, bool disableIfNoHandler) {
    if (!menu || !target) return;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        CMenu::Item& item = menu->m_items[i];
        if (item.sub) {
            UpdateMenuItems(item.sub.get(), target, disableIfNoHandler);
            continue;
        }
        if (item.flags & MF_SEPARATOR || item.id == 0) continue;
        // The Window menu's child entries are the frame's to keep.
        if (item.id >= AFX_IDM_FIRST_MDICHILD) continue;
        CCmdUI ui;
        ui.m_nID = item.id;
        ui.m_nIndex = i;
        ui.m_pMenu = menu;
        ui.m_check = (item.flags & MF_CHECKED) ? 1 : 0;
        ui.DoUpdate(target, disableIfNoHandler);
        if (ui.m_bEnableChanged || disableIfNoHandler)
            item.flags =
                ui.m_enabled ? (item.flags & ~(MF_GRAYED | MF_DISABLED)) : (item.flags | MF_GRAYED);
        item.flags = ui.m_check ? (item.flags | MF_CHECKED) : (item.flags & ~MF_CHECKED);
        if (ui.m_textSet) item.text = ui.m_text;
    }
}

CMenu* TrackedPopupMenu() {
    return g_tracked;
}

void EndTrackedPopupMenu(UINT id) {
    if (g_trackWnd && CWnd::IsWindow(g_trackWnd)) g_trackWnd->EndModalLoop(static_cast<int>(id));
}

} // namespace fw

// ---------------------------------------------------------------------------

CMenu::CMenu(const CMenu& other) {
    *this = other;
}

CMenu& CMenu::operator=(const CMenu& other) {
    if (this == &other) return *this;
    m_items.clear();
    for (const Item& it : other.m_items) {
        Item copy;
        copy.flags = it.flags;
        copy.id = it.id;
        copy.text = it.text;
        if (it.sub) copy.sub = std::make_unique<CMenu>(*it.sub);
        m_items.push_back(std::move(copy));
    }
    return *this;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    auto t = fw::MenuTables().find(nIDResource);
    if (t == fw::MenuTables().end()) return FALSE;
    m_items.clear();
    std::vector<CMenu*> stack{this};
    for (const fw::MenuRes& e : t->second) {
        if (e.flags & fw::kMenuEnd) {
            if (stack.size() > 1) stack.pop_back();
            continue;
        }
        Item item;
        item.flags = e.flags;
        item.id = e.id;
        item.text = e.text ? e.text : "";
        if (e.flags & MF_POPUP) {
            item.sub = std::make_unique<CMenu>();
            CMenu* sub = item.sub.get();
            stack.back()->m_items.push_back(std::move(item));
            stack.push_back(sub);
        } else {
            stack.back()->m_items.push_back(std::move(item));
        }
    }
    return TRUE;
}

BOOL CMenu::CreateMenu() {
    m_items.clear();
    return TRUE;
}
BOOL CMenu::CreatePopupMenu() {
    return CreateMenu();
}
BOOL CMenu::DestroyMenu() {
    m_items.clear();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return InsertMenu(0xFFFFFFFF, nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    Item item;
    item.flags = nFlags & (MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED);
    item.text = lpszNewItem ? lpszNewItem : "";
    if (nFlags & MF_POPUP) {
        auto* src = reinterpret_cast<CMenu*>(nIDNewItem);
        item.sub = std::make_unique<CMenu>(src ? *src : CMenu());
    } else {
        item.id = static_cast<UINT>(nIDNewItem);
    }
    size_t at = m_items.size();
    if (nFlags & MF_BYPOSITION) {
        if (nPosition < m_items.size()) at = nPosition;
    } else {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].id == nPosition && !m_items[i].sub) at = i;
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
}

CMenu::Item* CMenu::FindItem(UINT nID, UINT nFlags) {
    if (nFlags & MF_BYPOSITION) return nID < m_items.size() ? &m_items[nID] : nullptr;
    for (Item& it : m_items) {
        if (it.sub) {
            if (Item* found = it.sub->FindItem(nID, nFlags)) return found;
        } else if (it.id == nID && !(it.flags & MF_SEPARATOR)) {
            return &it;
        }
    }
    return nullptr;
}

const CMenu::Item* CMenu::FindItem(UINT nID, UINT nFlags) const {
    return const_cast<CMenu*>(this)->FindItem(nID, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    if (nFlags & MF_BYPOSITION) {
        if (nPosition >= m_items.size()) return FALSE;
        m_items.erase(m_items.begin() + nPosition);
        return TRUE;
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].sub) {
            if (m_items[i].sub->DeleteMenu(nPosition, nFlags)) return TRUE;
        } else if (m_items[i].id == nPosition) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    Item* it = FindItem(nPosition, nFlags);
    if (!it) return FALSE;
    it->flags = nFlags & (MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED);
    if (nFlags & MF_POPUP) {
        auto* src = reinterpret_cast<CMenu*>(nIDNewItem);
        it->sub = std::make_unique<CMenu>(src ? *src : CMenu());
        it->id = 0;
    } else {
        it->id = static_cast<UINT>(nIDNewItem);
    }
    if (lpszNewItem) it->text = lpszNewItem;
    return TRUE;
}

UINT CMenu::GetMenuItemID(int nPos) const {
    if (nPos < 0 || static_cast<size_t>(nPos) >= m_items.size()) return 0xFFFFFFFF;
    const Item& it = m_items[static_cast<size_t>(nPos)];
    return it.sub ? 0xFFFFFFFF : it.id;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    if (nPos < 0 || static_cast<size_t>(nPos) >= m_items.size()) return nullptr;
    return m_items[static_cast<size_t>(nPos)].sub.get();
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    const Item* it = FindItem(nIDItem, nFlags);
    rString = it ? it->text : CString();
    return rString.GetLength();
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    Item* it = FindItem(nIDCheckItem, nCheck & MF_BYPOSITION);
    if (!it) return 0xFFFFFFFF;
    UINT old = it->flags & MF_CHECKED;
    it->flags = (nCheck & MF_CHECKED) ? (it->flags | MF_CHECKED) : (it->flags & ~MF_CHECKED);
    return old;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    Item* it = FindItem(nIDEnableItem, nEnable & MF_BYPOSITION);
    if (!it) return 0xFFFFFFFF;
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    const Item* it = FindItem(nID, nFlags);
    if (!it) return 0xFFFFFFFF;
    return it->flags;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT nFlags) {
    for (UINT id = first; id <= last; ++id)
        CheckMenuItem(id, (id == check ? MF_CHECKED : MF_UNCHECKED) | (nFlags & MF_BYPOSITION));
    return TRUE;
}

// ---------------------------------------------------------------------------
// The popup window of a tracked menu.

namespace {

class PopupMenuWnd : public CWnd {
  public:
    PopupMenuWnd(CMenu* menu, UINT flags) : m_menu(menu), m_flags(flags) {}

    CSize Measure() {
        CClientDC dc(this);
        int w = 80, h = 4;
        for (auto& it : m_menu->m_items) {
            if (it.flags & MF_SEPARATOR) {
                h += fw::kSeparatorHeight;
                continue;
            }
            std::string t = it.text.GetString();
            size_t tab = t.find('\t');
            CString left = fw::MenuCaptionPlain(it.text);
            int tw = dc.GetTextExtent(left).cx + 40;
            if (tab != std::string::npos)
                tw += dc.GetTextExtent(CString(t.substr(tab + 1).c_str())).cx + 24;
            w = std::max(w, tw);
            h += fw::kItemHeight;
        }
        return CSize(w + 4, h);
    }

    int ItemAt(CPoint p) const {
        int y = 2;
        for (size_t i = 0; i < m_menu->m_items.size(); ++i) {
            const auto& it = m_menu->m_items[i];
            int h = (it.flags & MF_SEPARATOR) ? fw::kSeparatorHeight : fw::kItemHeight;
            if (p.y >= y && p.y < y + h && p.x >= 0 && p.x < m_rect.Width())
                return (it.flags & MF_SEPARATOR) ? -1 : static_cast<int>(i);
            y += h;
        }
        return -1;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        switch (message) {
        case WM_PAINT: {
            CPaintDC dc(this);
            Paint(dc);
            return 0;
        }
        case WM_MOUSEMOVE: {
            int i = ItemAt(pt);
            if (i != m_hot) {
                m_hot = i;
                Invalidate();
            }
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            if (message == WM_RBUTTONUP && !(m_flags & TPM_RIGHTBUTTON)) return 0;
            int i = ItemAt(pt);
            CRect client;
            GetClientRect(&client);
            if (i >= 0)
                Choose(i);
            else if (!client.PtInRect(pt) && m_downOutside)
                EndModalLoop(0);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            CRect client;
            GetClientRect(&client);
            // A press outside the popup dismisses it.
            if (!client.PtInRect(pt)) EndModalLoop(0);
            return 0;
        }
        case WM_KEYDOWN:
            return Key(static_cast<UINT>(wParam));
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

    void Choose(int i) {
        const auto& it = m_menu->m_items[static_cast<size_t>(i)];
        if (it.flags & (MF_GRAYED | MF_DISABLED) || it.sub) return;
        EndModalLoop(static_cast<int>(it.id));
    }

    LRESULT Key(UINT vk) {
        int n = static_cast<int>(m_menu->m_items.size());
        if (vk == VK_ESCAPE) {
            EndModalLoop(0);
        } else if ((vk == VK_DOWN || vk == VK_UP) && n > 0) {
            int i = m_hot;
            for (int k = 0; k < n; ++k) {
                i = vk == VK_DOWN ? (i + 1 + n) % n : (i - 1 + n) % n;
                if (!(m_menu->m_items[static_cast<size_t>(i)].flags & MF_SEPARATOR)) break;
            }
            m_hot = i;
            Invalidate();
        } else if (vk == VK_RETURN && m_hot >= 0) {
            Choose(m_hot);
        } else if (vk >= 'A' && vk <= 'Z') {
            // The mnemonic ('&' letter) of an item.
            for (int i = 0; i < n; ++i) {
                std::string t = m_menu->m_items[static_cast<size_t>(i)].text.GetString();
                size_t amp = t.find('&');
                if (amp != std::string::npos && amp + 1 < t.size() &&
                    static_cast<UINT>(std::toupper(static_cast<unsigned char>(t[amp + 1]))) == vk) {
                    Choose(i);
                    break;
                }
            }
        }
        return 0;
    }

    void Paint(CDC& dc) {
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, fw::kFace);
        dc.SetBkMode(TRANSPARENT);
        int y = 2;
        for (size_t i = 0; i < m_menu->m_items.size(); ++i) {
            const auto& it = m_menu->m_items[i];
            if (it.flags & MF_SEPARATOR) {
                dc.FillSolidRect(CRect(2, y + 3, client.right - 2, y + 4), fw::kGrey);
                y += fw::kSeparatorHeight;
                continue;
            }
            CRect r(2, y, client.right - 2, y + fw::kItemHeight);
            bool hot = static_cast<int>(i) == m_hot;
            if (hot) dc.FillSolidRect(r, fw::kHighlight);
            bool grey = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
            dc.SetTextColor(grey ? fw::kGrey : hot ? RGB(255, 255, 255) : RGB(0, 0, 0));
            if (it.flags & MF_CHECKED) dc.TextOut(r.left + 4, r.top + 2, "v", 1);
            dc.TextOut(r.left + 20, r.top + 2, fw::MenuCaptionPlain(it.text));
            std::string t = it.text.GetString();
            size_t tab = t.find('\t');
            if (tab != std::string::npos) {
                CString acc(t.substr(tab + 1).c_str());
                dc.TextOut(r.right - 8 - dc.GetTextExtent(acc).cx, r.top + 2, acc);
            }
            if (it.sub) dc.TextOut(r.right - 12, r.top + 2, ">", 1);
            y += fw::kItemHeight;
        }
    }

    CMenu* m_menu;
    UINT m_flags;
    int m_hot = -1;
    bool m_downOutside = true;
};

} // namespace

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
    if (fw::g_tracked) return FALSE; // one popup at a time
    if (pWnd && CWnd::IsWindow(pWnd))
        pWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(this), 0);
    PopupMenuWnd popup(this, nFlags);
    CSize screen = fw::GetHost().ScreenSize();
    if (!popup.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_BORDER, CRect(0, 0, 10, 10), pWnd, 0))
        return FALSE;
    CSize size = popup.Measure();
    size.cx += 2, size.cy += 2;
    if (nFlags & TPM_RIGHTALIGN)
        x -= size.cx;
    else if (nFlags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    // Kept on the screen.
    x = std::max(0, std::min(x, static_cast<int>(screen.cx) - size.cx));
    y = std::max(0, std::min(y, static_cast<int>(screen.cy) - size.cy));
    popup.SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    CWnd* oldCapture = CWnd::GetCapture();
    popup.SetCapture();
    CWnd* oldFocus = CWnd::GetFocus();
    popup.SetFocus();
    fw::g_tracked = this;
    fw::g_trackWnd = &popup;
    int result = popup.RunModalLoop();
    fw::g_tracked = nullptr;
    fw::g_trackWnd = nullptr;
    if (CWnd::GetCapture() == &popup) CWnd::ReleaseCapture();
    if (oldCapture && CWnd::IsWindow(oldCapture)) oldCapture->SetCapture();
    popup.DestroyWindow();
    if (oldFocus && CWnd::IsWindow(oldFocus)) oldFocus->SetFocus();
    if (result <= 0) return FALSE;
    if (nFlags & TPM_RETURNCMD) return result;
    if (pWnd && CWnd::IsWindow(pWnd) && !(nFlags & TPM_NONOTIFY))
        pWnd->PostMessage(WM_COMMAND, static_cast<WPARAM>(result), 0);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The menu bar.

namespace fw::detail {

int MenuBarHeight(const CWnd* w) {
    return w && w->GetMenu() ? kBarHeight : 0;
}

namespace {
std::vector<CRect> BarItemRects(CWnd* w, CDC& dc, const CRect& bar) {
    std::vector<CRect> out;
    int x = bar.left + 4;
    for (auto& it : w->GetMenu()->m_items) {
        int tw = dc.GetTextExtent(MenuCaptionPlain(it.text)).cx + 14;
        out.push_back(CRect(x, bar.top, x + tw, bar.bottom));
        x += tw;
    }
    return out;
}
CRect BarRect(CWnd* w) {
    CRect client = w->GetClientAreaInWindow();
    return CRect(client.left, client.top - kBarHeight, client.right, client.top);
}
} // namespace

void DrawMenuBar(CWnd* w, CDC& dc, const CRect& bar) {
    dc.FillSolidRect(bar, kFace);
    dc.SetBkMode(TRANSPARENT);
    auto rects = BarItemRects(w, dc, bar);
    auto& items = w->GetMenu()->m_items;
    for (size_t i = 0; i < items.size() && i < rects.size(); ++i) {
        bool grey = (items[i].flags & (MF_GRAYED | MF_DISABLED)) != 0;
        dc.SetTextColor(grey ? kGrey : RGB(0, 0, 0));
        dc.TextOut(rects[i].left + 7, rects[i].top + 2, MenuCaptionPlain(items[i].text));
    }
}

bool MenuBarClick(CWnd* w, CPoint inWindow) {
    CRect bar = BarRect(w);
    if (!bar.PtInRect(inWindow)) return false;
    CMenu* menu = w->GetMenu();
    std::vector<CRect> rects;
    {
        CWindowDC dc(w);
        rects = BarItemRects(w, dc, bar);
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!rects[i].PtInRect(inWindow)) continue;
        CMenu::Item& item = menu->m_items[i];
        CRect wr;
        w->GetWindowRect(&wr);
        if (item.sub) {
            // A copy: the bar's menu may be rebuilt while the popup is up.
            CMenu popup(*item.sub);
            w->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&popup),
                           static_cast<LPARAM>(i));
            popup.TrackPopupMenu(TPM_LEFTALIGN, wr.left + rects[i].left, wr.top + rects[i].bottom,
                                 w);
        } else if (!(item.flags & (MF_GRAYED | MF_DISABLED))) {
            w->PostMessage(WM_COMMAND, item.id, 0);
        }
        return true;
    }
    return true;
}

bool OpenMenuByMnemonic(CWnd* w, UINT vk) {
    CMenu* menu = w ? w->GetMenu() : nullptr;
    if (!menu) return false;
    CRect bar = BarRect(w);
    for (size_t i = 0; i < menu->m_items.size(); ++i) {
        std::string t = menu->m_items[i].text.GetString();
        size_t amp = t.find('&');
        if (amp == std::string::npos || amp + 1 >= t.size() ||
            static_cast<UINT>(std::toupper(static_cast<unsigned char>(t[amp + 1]))) != vk)
            continue;
        std::vector<CRect> rects;
        {
            CWindowDC dc(w);
            rects = BarItemRects(w, dc, bar);
        }
        // The same as a click on the bar item.
        return i < rects.size() && MenuBarClick(w, rects[i].CenterPoint());
    }
    return false;
}

} // namespace fw::detail

// ---------------------------------------------------------------------------

HACCEL LoadAccelerators(const void*, UINT_PTR id) {
    auto it = fw::AccelTables().find(static_cast<UINT>(id));
    return it == fw::AccelTables().end() ? nullptr : &it->second;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg) {
    UINT cmd = fw::FindAccelerator(hAccTable, *lpMsg);
    if (!cmd || !CWnd::IsWindow(hWnd)) return 0;
    // Accelerators are commands of code 1 (as from an accelerator).
    hWnd->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(cmd), 1), 0);
    return 1;
}
