// Menus and accelerators, and the resource tables res/ fills for them.
//
// A menu resource is a flat table read top to bottom: an MF_POPUP entry opens
// a popup (its text is the caption), kMenuEnd closes the innermost open one,
// other entries are items (id and caption) or separators (MF_SEPARATOR).
// Captions are UTF-8; '&' marks the mnemonic and "\t" starts the accelerator
// text.  MF_CHECKED and MF_GRAYED give an item's initial state.
//
//   const fw::MenuRes kMainMenu[] = {
//       {MF_POPUP, 0, "&File"},
//         {0, ID_FILE_NEW, "&New\tCtrl+N"},
//         {MF_SEPARATOR, 0, nullptr},
//         {0, ID_APP_EXIT, "E&xit"},
//       {fw::kMenuEnd, 0, nullptr},
//   };
//   fw::RegisterMenuResource(128, kMainMenu);
//
// An accelerator resource is a table of {flags, key, command}: flags are
// FVIRTKEY with FSHIFT, FCONTROL, FALT; key is a VK_ code (with FVIRTKEY) or
// a character.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "fw/core/CString.h"
#include "fw/wnd/Wnd.h"

namespace fw {

constexpr UINT kMenuEnd = 0x8000'0000;

struct MenuRes {
    UINT flags;
    UINT id;
    const char* text;
};

void RegisterMenuResource(UINT id, std::span<const MenuRes> entries);
bool HasMenuResource(UINT id);

} // namespace fw

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
using HACCEL = const std::vector<ACCEL>*;

namespace fw {
void RegisterAcceleratorResource(UINT id, std::span<const ACCEL> entries);
// The command of the key message (WM_KEYDOWN / WM_SYSKEYDOWN) in the
// table, or 0.
UINT FindAccelerator(HACCEL table, const MSG& msg);
} // namespace fw

HACCEL LoadAccelerators(const void* hInstance, UINT_PTR id);
// Sends WM_COMMAND for a key message found in the table; TRUE when it did.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg);

class CMenu {
  public:
    struct Item {
        UINT flags = 0; // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED
        UINT id = 0;
        CString text;
        std::unique_ptr<CMenu> sub;
    };

    CMenu() = default;
    CMenu(const CMenu& other);
    CMenu& operator=(const CMenu& other);
    virtual ~CMenu() = default;

    CMenu* GetSafeHmenu() { return this; }
    static CMenu* FromHandle(HMENU h) { return h; }
    operator HMENU() { return this; }
    CMenu* m_hMenu = this;

    BOOL LoadMenu(UINT nIDResource);
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    // MF_POPUP: nIDNewItem is the popup (a CMenu*), copied into this menu.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                    LPCTSTR lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return DeleteMenu(nPosition, nFlags); }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                    LPCTSTR lpszNewItem = nullptr);

    UINT GetMenuItemCount() const { return static_cast<UINT>(m_items.size()); }
    UINT GetMenuItemID(int nPos) const; // 0xFFFFFFFF for a popup
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT nFlags);

    // Shows the popup at the screen point and tracks it until an item is
    // chosen or it is dismissed.  The chosen command is sent to pWnd as
    // WM_COMMAND (posted), or returned with TPM_RETURNCMD.  TPM_RIGHTBUTTON
    // lets the right button choose as well.  pWnd gets WM_INITMENUPOPUP first.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // The item (by command or position), or null.
    Item* FindItem(UINT nID, UINT nFlags);
    const Item* FindItem(UINT nID, UINT nFlags) const;
    std::vector<Item> m_items;
};

namespace fw {
// The caption without '&' and without its accelerator text.
CString MenuCaptionPlain(const CString& text);
// The mnemonic of a caption or control text ('&' and the character after
// it, "&&" being a plain '&'), upper-cased; 0 when it has none.
char MnemonicOf(const CString& text);
// Idle-time update of every item of the popup through the target.
void UpdateMenuItems(CMenu* menu, CCmdTarget* target, bool disableIfNoHandler);
// The popup being tracked now (for scripts), or null.
CMenu* TrackedPopupMenu();
// Ends the popup being tracked with the command (0 dismisses it).
void EndTrackedPopupMenu(UINT id);
} // namespace fw
