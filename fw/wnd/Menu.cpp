// Menus: resources, items and their state, the menu bar drawn by fw, popup
// menus tracked modally, and accelerator tables.
#include <algorithm>
#include <map>
#include <string>

#include "fw/gdi/GdiObjects.h"
#include "fw/wnd/Look.h"
#include "fw/wnd/Menu.h"
#include "fw/wnd/MenuTracking.h"
#include "fw/wnd/WndDC.h"
#include "fw/wnd/WndState.h"

namespace fw {
namespace {
using namespace fw::look;

// The map is a function-local static, built on the first call, so a registration made from another
// file's static initialiser finds it ready whatever order the files are initialised in.
std::map<UINT, std::vector<MenuRes>>& MenuTables() {
    static std::map<UINT, std::vector<MenuRes>> t;
    return t;
}
std::map<UINT, std::vector<ACCEL>>& AccelTables() {
    static std::map<UINT, std::vector<ACCEL>> t;
    return t;
}

constexpr int kBarHeight = 19;

} // namespace

// Copies the entries but not their strings: MenuRes holds a bare const char*, so the captions must
// live until the last LoadMenu of this id. Registering an id again replaces its table; menus
// already loaded keep their own items.
void RegisterMenuResource(UINT id, std::span<const MenuRes> entries) {
    MenuTables()[id].assign(entries.begin(), entries.end());
}

bool HasMenuResource(UINT id) {
    return MenuTables().count(id) != 0;
}

void RegisterAcceleratorResource(UINT id, std::span<const ACCEL> entries) {
    AccelTables()[id].assign(entries.begin(), entries.end());
}

// The first matching entry wins, so the order of the table matters. A null table, as
// LoadAccelerators returns for an unknown id, gives 0 just as no match does; a command of 0
// therefore cannot be told from a miss.
UINT FindAccelerator(HACCEL table, const MSG& msg) {
    if (!table || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)) return 0;
    // GetKeyState returns a negative value while the key is down.
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0,
         alt = GetKeyState(VK_MENU) < 0;
    UINT vk = static_cast<UINT>(msg.wParam);
    // For a character entry the case of the letter decides the shift state: 'a' (97) becomes 65,
    // the key code of A, and matches only with Shift up, while 'A' needs Shift down. Control or
    // Alt rules out both.
    for (const ACCEL& a : *table) {
        if (!(a.fVirt & FVIRTKEY)) {
            // Character accelerators match the key of an unshifted letter.
            if (!ctrl && !alt && vk == static_cast<UINT>(std::toupper(a.key)) &&
                !shift == !std::isupper(a.key))
                return a.cmd;
            continue;
        }
        if (a.key != vk) continue;
        // Modifiers must match exactly, not just be present: an entry with FCONTROL alone is
        // passed over for Ctrl+Shift, which leaves a later entry free to take that combination.
        if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl ||
            ((a.fVirt & FALT) != 0) != alt)
            continue;
        return a.cmd;
    }
    return 0;
}

// Cuts at the tab, then drops single '&' marks and folds "&&" into one: "&New\tCtrl+N" gives "New"
// and "A && B" gives "A & B". The result is for measuring; drawing keeps the marks so that
// DrawText can underline.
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

char MnemonicOf(const CString& text) {
    const std::string& t = text.str();
    size_t end = t.find('\t');
    if (end == std::string::npos) end = t.size();
    // Stopping one short of the end means a trailing '&' has no character to mark and is ignored.
    // "&&" is skipped as a pair, so its second '&' cannot start a mnemonic: "E&xit" gives 'X', "A
    // && B" gives 0.
    for (size_t i = 0; i + 1 < end; ++i) {
        if (t[i] != '&') continue;
        if (t[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(t[i + 1])));
    }
    return 0;
}

// Walks the menu depth first, so a submenu's items are updated before the popup entry that holds
// them. A fresh CCmdUI carries each decision from the target's handler back into the item's flags
// and text.
void UpdateMenuItems(CMenu* menu, CCmdTarget* target, bool disableIfNoHandler) {
    if (!menu || !target) return;
    // The titles of a menu bar are never greyed by their items' handlers.
    auto* wnd = dynamic_cast<CWnd*>(target);
    // True only at the top level of the window's own menu. The recursive calls pass submenus,
    // which compare unequal, so popups nested below the bar can still be greyed.
    bool bar = wnd && wnd->GetMenu() == menu;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        CMenu::Item& item = menu->m_items[i];
        if (item.sub) {
            UpdateMenuItems(item.sub.get(), target, disableIfNoHandler);
            // A submenu follows the update handler of its first item, called
            // with m_pSubMenu set, when that handler decides for the popup.
            UINT first = item.sub->GetMenuItemID(0);
            if (bar || first == 0 || first == 0xFFFFFFFF) continue;
            CCmdUI ui;
            ui.m_nID = first;
            ui.m_nIndex = i;
            ui.m_pMenu = menu;
            ui.m_pSubMenu = item.sub.get();
            ui.DoUpdate(target, FALSE);
            if (ui.m_bEnableChanged)
                item.flags = ui.m_enabled ? (item.flags & ~(MF_GRAYED | MF_DISABLED))
                                          : (item.flags | MF_GRAYED);
            continue;
        }
        if (item.flags & MF_SEPARATOR || item.id == 0) continue;
        // The Window menu's child entries are the frame's to keep.
        if (item.id >= AFX_IDM_FIRST_MDICHILD) continue;
        CCmdUI ui;
        ui.m_nID = item.id;
        ui.m_nIndex = i;
        ui.m_pMenu = menu;
        // Seeding the check from the item lets its mark survive the unconditional write-back below
        // when no handler touches it.
        ui.m_check = (item.flags & MF_CHECKED) ? 1 : 0;
        ui.DoUpdate(target, disableIfNoHandler);
        // Without disableIfNoHandler, an item whose handler made no decision keeps its grey state.
        // With it, m_enabled is written back every time. Enabling clears both MF_GRAYED and
        // MF_DISABLED, since either one makes an item count as grey.
        if (ui.m_bEnableChanged || disableIfNoHandler)
            item.flags =
                ui.m_enabled ? (item.flags & ~(MF_GRAYED | MF_DISABLED)) : (item.flags | MF_GRAYED);
        item.flags = ui.m_check ? (item.flags | MF_CHECKED) : (item.flags & ~MF_CHECKED);
        if (ui.m_textSet) item.text = ui.m_text;
    }
}

} // namespace fw

// ---------------------------------------------------------------------------

CMenu::CMenu(const CMenu& other) {
    *this = other;
}

// Deep copy: each submenu is cloned, so the two menus share no items. m_hMenu is deliberately not
// assigned, because it must go on pointing at this object rather than at the source.
// Self-assignment has to return early, or the clear would empty the source as well.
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

// Turns the flat table into a tree with a stack of open menus whose top receives the next item.
// For the table in Menu.h, "&File" goes into this menu and is pushed, the next three entries land
// in it, and kMenuEnd pops back. An unknown id returns FALSE before the old items are touched.
BOOL CMenu::LoadMenu(UINT nIDResource) {
    auto t = fw::MenuTables().find(nIDResource);
    if (t == fw::MenuTables().end()) return FALSE;
    m_items.clear();
    std::vector<CMenu*> stack{this};
    for (const fw::MenuRes& e : t->second) {
        if (e.flags & fw::kMenuEnd) {
            // This menu itself is never popped, so a surplus kMenuEnd is ignored and the top of
            // the stack stays valid.
            if (stack.size() > 1) stack.pop_back();
            continue;
        }
        Item item;
        item.flags = e.flags;
        item.id = e.id;
        item.text = e.text ? e.text : "";
        if (e.flags & MF_POPUP) {
            item.sub = std::make_unique<CMenu>();
            // The pointer is taken before the item is moved into the vector. Moving a unique_ptr
            // leaves the CMenu where it is, so the pointer on the stack stays good even when the
            // vector later grows.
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

// The position 0xFFFFFFFF lies past the last item, which InsertMenu takes to mean the end.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return InsertMenu(0xFFFFFFFF, nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    Item item;
    // Only state bits are kept; MF_BYPOSITION describes the call, not the item, and must not leak
    // into the flags GetMenuState returns.
    item.flags = nFlags & (MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED);
    item.text = lpszNewItem ? lpszNewItem : "";
    if (nFlags & MF_POPUP) {
        auto* src = reinterpret_cast<CMenu*>(nIDNewItem);
        // The popup is cloned, so the caller still owns its CMenu and later changes to that one do
        // not show here. A null popup gives an empty submenu.
        item.sub = std::make_unique<CMenu>(src ? *src : CMenu());
    } else {
        item.id = static_cast<UINT>(nIDNewItem);
    }
    // The end is the default for a position out of range and for a command id not found. The id is
    // looked for at this level only, and popup entries do not count as matches.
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

// By position only this level is looked at; by command the search goes depth first through the
// submenus. A popup entry never matches an id itself, so it can be reached only by position. The
// pointer refers into m_items and is good only until that vector changes.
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

// By command, the first match in depth-first order goes and the search stops, so a second item
// with the same id stays. Popups can be deleted only by position, which frees their whole subtree.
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
        // The copy is finished before the old submenu is released, so the source may be the very
        // popup being replaced.
        it->sub = std::make_unique<CMenu>(src ? *src : CMenu());
        it->id = 0;
    } else {
        it->id = static_cast<UINT>(nIDNewItem);
    }
    // A null caption keeps the old text, unlike InsertMenu, where it gives an empty one.
    if (lpszNewItem) it->text = lpszNewItem;
    return TRUE;
}

// 0xFFFFFFFF stands both for a popup and for a position out of range. UpdateMenuItems relies on
// this to skip a submenu that is empty or begins with another popup.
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

// nCheck carries both the new state and the MF_BYPOSITION choice. The result is the former
// MF_CHECKED bit, or 0xFFFFFFFF if there is no such item, so compare with that value before
// testing bits.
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
    // Both bits are replaced together, so passing MF_ENABLED, which is 0, clears them both.
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    const Item* it = FindItem(nID, nFlags);
    if (!it) return 0xFFFFFFFF;
    return it->flags;
}

// Unchecks the whole range apart from the chosen entry: with 10, 12 and 11, items 10 and 12 lose
// the mark and 11 gets it. Ids with no item are passed over, as CheckMenuItem leaves the menu
// alone for them.
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT nFlags) {
    for (UINT id = first; id <= last; ++id)
        CheckMenuItem(id, (id == check ? MF_CHECKED : MF_UNCHECKED) | (nFlags & MF_BYPOSITION));
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
    if (fw::OpenMenuLevels() > 0) return FALSE; // one menu at a time
    // Blocks in the tracker's modal loop until the menu closes. Messages are dispatched meanwhile,
    // so pWnd may be gone afterwards; hence the IsWindow test before posting. A dismissed menu
    // gives 0 and so FALSE.
    int result = fw::TrackPopup(this, nFlags, CPoint(x, y), pWnd);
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
// The 14 pixels are 7 on each side of the caption. A first caption 30 wide spans left + 4 to left
// + 48, and the next title begins at 48 with no gap. Drawing and hit testing both use these
// rectangles, so the highlight and the clickable area agree.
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
// The bar occupies the strip directly above the client area, in window coordinates.
CRect BarRect(CWnd* w) {
    CRect client = w->GetClientAreaInWindow();
    return CRect(client.left, client.top - kBarHeight, client.right, client.top);
}
} // namespace

// Measures in window coordinates, then shifts by the window's corner to give screen coordinates:
// with the window at x = 100, a title at 7 is reported at 107. The inner block gives the window DC
// back as soon as the measuring is done.
std::vector<CRect> MenuBarTitleRects(CWnd* w) {
    if (!w || !w->GetMenu()) return {};
    std::vector<CRect> rects;
    {
        CWindowDC dc(w);
        rects = BarItemRects(w, dc, BarRect(w));
    }
    CRect wr;
    w->GetWindowRect(&wr);
    for (CRect& r : rects)
        r.OffsetRect(wr.TopLeft());
    return rects;
}

void DrawMenuBar(CWnd* w, CDC& dc, const CRect& bar) {
    dc.FillSolidRect(bar, kFace);
    dc.SetBkMode(TRANSPARENT);
    auto rects = BarItemRects(w, dc, bar);
    auto& items = w->GetMenu()->m_items;
    int open = -1;
    // The open menu may belong to another frame, so the index counts only when the tracked frame
    // is this one.
    bool tracked = OpenMenuBarFrame(&open) == w;
    for (size_t i = 0; i < items.size() && i < rects.size(); ++i) {
        bool grey = (items[i].flags & (MF_GRAYED | MF_DISABLED)) != 0;
        bool hot = tracked && static_cast<int>(i) == open;
        // The open title is highlighted; mnemonics are underlined.
        if (hot)
            dc.FillSolidRect(
                CRect(rects[i].left, rects[i].top + 1, rects[i].right, rects[i].bottom - 1),
                kHighlight);
        dc.SetTextColor(grey ? kShadow : hot ? RGB(255, 255, 255) : RGB(0, 0, 0));
        CRect text(rects[i].left + 7, rects[i].top, rects[i].right, rects[i].bottom);
        // The '&' stays in so that DrawText underlines the mnemonic; only the part from the tab on
        // is cut.
        std::string caption = items[i].text.str();
        size_t tab = caption.find('\t');
        if (tab != std::string::npos) caption.resize(tab);
        dc.DrawText(CString(caption), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

// True means the click fell on the bar, even between or beyond the titles. TrackMenuBar returns
// only when the menu has closed, by which time w may have been destroyed, so w is not used after
// it.
bool MenuBarClick(CWnd* w, CPoint inWindow) {
    CRect bar = BarRect(w);
    if (!bar.PtInRect(inWindow)) return false;
    CRect wr;
    w->GetWindowRect(&wr);
    CPoint screen = inWindow + wr.TopLeft();
    std::vector<CRect> rects = MenuBarTitleRects(w);
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].PtInRect(screen)) {
            TrackMenuBar(w, static_cast<int>(i), false);
            break;
        }
    return true;
}

bool OpenMenuByMnemonic(CWnd* w, UINT vk) {
    CMenu* menu = w ? w->GetMenu() : nullptr;
    if (!menu) return false;
    for (size_t i = 0; i < menu->m_items.size(); ++i) {
        // The codes of letter and digit keys equal their upper-case characters, which is what
        // MnemonicOf returns. Going through unsigned char keeps a byte above 127 from being
        // sign-extended into a huge value.
        if (static_cast<UINT>(static_cast<unsigned char>(MnemonicOf(menu->m_items[i].text))) != vk)
            continue;
        TrackMenuBar(w, static_cast<int>(i), true);
        return true;
    }
    return false;
}

} // namespace fw::detail

// ---------------------------------------------------------------------------

HACCEL LoadAccelerators(const void*, UINT_PTR id) {
    auto it = fw::AccelTables().find(static_cast<UINT>(id));
    return it == fw::AccelTables().end() ? nullptr : &it->second;
}

// The command is sent, not posted, so its handler has finished on return. The result is 1 whether
// or not the handler did anything. Command 16 arrives as 0x00010010: the id in the low word, the 1
// in the high word.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg) {
    UINT cmd = fw::FindAccelerator(hAccTable, *lpMsg);
    if (!cmd || !CWnd::IsWindow(hWnd)) return 0;
    // Accelerators are commands of code 1 (as from an accelerator).
    hWnd->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(cmd), 1), 0);
    return 1;
}
