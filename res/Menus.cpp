// Menus 128 (main frame without a document), 129 (schematic), 145 (context
// menu of the schematic view) and 173 (monitor frames), and accelerator
// table 128, which serves every window of the program.
#include "res/Resources.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "fw/wnd/Messages.h"

namespace {

using fw::kMenuEnd;
using fw::MenuRes;

// Holds the program's menus and its keyboard shortcuts as constant tables and hands them out by
// id. A menu is a flat list in which an MF_POPUP entry opens a popup and a kEnd entry closes it,
// so nesting follows the order of the entries alone. Popups that several menu bars share are
// written once, and Join puts them together with a menu's own popups while the program is
// compiled. ProgramMenu picks the finished table for a resource id and ProgramAccelerators returns
// the single shortcut table; both return views of constants, so nothing is built or freed at run
// time.
constexpr MenuRes kSep{MF_SEPARATOR, 0, nullptr};
// Closes the popup opened last. Each MF_POPUP entry needs its own kEnd: a submenu at the end of a
// popup, such as "Move to &Layer" at the end of "&Edit", is followed by two of them, one for the
// submenu and one for the popup around it.
constexpr MenuRes kEnd{kMenuEnd, 0, nullptr};

// Popups that several menus share.
constexpr auto kFilePopup = std::to_array<MenuRes>({
    {MF_POPUP, 0, "&File"},
    {0, ID_FILE_NEW_SCHEMATIC, "&New\tCtrl+N"},
    {0, ID_FILE_OPEN_SCHEMATIC, "&Open\tCtrl+O"},
    {0, ID_FILE_SAVE_SCHEMATIC, "&Save\tCtrl+S"},
    {0, ID_FILE_SAVE_AS_SCHEMATIC, "Save &As"},
    kSep,
    {0, ID_FILE_PRINT, "&Print\tCtrl+P"},
    {0, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {0, ID_FILE_PRINT_OPTION, "Print Op&tions"},
    {0, ID_FILE_PRINT_SETUP, "P&rinter Settings"},
    kSep,
    {0, ID_FILE_EXPORT_BMP, "Export &Bitmap File"},
    {0, ID_FILE_EXPORT_BID, "Export B&ID File"},
    kSep,
    {0, ID_APP_EXIT, "E&xit"},
    kEnd,
});
// Shared by the schematic and monitor menu bars. The main frame's menu leaves it out, so a command
// added here does not appear while no document is open.
constexpr auto kWindowPopup = std::to_array<MenuRes>({
    {MF_POPUP, 0, "&Window"},
    {0, ID_WINDOW_OPEN_MONITOR, "&Open a Monitor"},
    {0, ID_VIEW_REFRESH, "&Refresh View"},
    kSep,
    {0, ID_WINDOW_CASCADE, "&Cascade"},
    {0, ID_WINDOW_TILE_HORZ, "&Tile"},
    {0, ID_WINDOW_ARRANGE, "&Arrange Icons"},
    kEnd,
});
// Closes all three menu bars, so an entry added here shows up in each of them.
constexpr auto kHelpPopup = std::to_array<MenuRes>({
    {MF_POPUP, 0, "&Help"},
    {0, ID_HELP, "Velmora &Help\tF1"},
    {0, ID_APP_ABOUT, "&Version Info"},
    kEnd,
});

// The pieces of a menu one after the other.
template <size_t... N> constexpr auto Join(const std::array<MenuRes, N>&... parts) {
    // The length is the sum of the parts' lengths, worked out from their types, so the result has
    // no spare slot at its end and a part can grow without a count being changed by hand.
    std::array<MenuRes, (N + ...)> out{};
    // Index of the next free slot. The fold over the comma operator runs strictly from left to
    // right, and each step copies a part before it moves the index on. For kMainMenu the index
    // goes from 0 to 18 after the menu's own entries and to 22 after the help popup.
    size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(at)),
      at += N),
     ...);
    return out;
}

// Main frame, no document window open.
constexpr auto kMainMenuOwn = std::to_array<MenuRes>({
    {MF_POPUP, 0, "&File"},
    {0, ID_FILE_NEW_SCHEMATIC, "&New\tCtrl+N"},
    {0, ID_FILE_OPEN_SCHEMATIC, "&Open\tCtrl+O"},
    kSep,
    {0, ID_FILE_PRINT_SETUP, "P&rinter Settings"},
    kSep,
    {0, ID_APP_EXIT, "E&xit"},
    kEnd,
    {MF_POPUP, 0, "&View"},
    {0, ID_VIEW_TOOLBAR, "&Tool Bar"},
    {0, ID_VIEW_STATUS_BAR, "&Status Bar"},
    kEnd,
    {MF_POPUP, 0, "&Settings"},
    {0, ID_SETTINGS_PARTS_PREVIEW, "Parts &Preview"},
    kSep,
    {0, ID_SETTINGS_LIBRARY, "&Library"},
    {0, ID_SETTINGS_COMMENT_FONT, "Comment &Font"},
    kEnd,
});
// The order of the arguments is the order of the popups on the bar: File, View, Settings, Help.
constexpr auto kMainMenu = Join(kMainMenuOwn, kHelpPopup);

// The schematic window.
constexpr auto kSchematicMenuOwn = std::to_array<MenuRes>({
    {MF_POPUP, 0, "&Edit"},
    {0, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    kSep,
    {0, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {0, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {0, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {0, ID_EDIT_DELETE, "&Delete\tDel"},
    kSep,
    {0, ID_EDIT_ATTRIBUTE, "A&ttribute\tCtrl+A"},
    {MF_POPUP, 0, "Move to &Layer"},
    {0, ID_EDIT_TO_LAYER0 + 0, "ﾚｲﾔｰ0へ移動\tCtrl+0"},
    {0, ID_EDIT_TO_LAYER0 + 1, "ﾚｲﾔｰ1へ移動\tCtrl+1"},
    {0, ID_EDIT_TO_LAYER0 + 2, "ﾚｲﾔｰ2へ移動\tCtrl+2"},
    {0, ID_EDIT_TO_LAYER0 + 3, "ﾚｲﾔｰ3へ移動\tCtrl+3"},
    {0, ID_EDIT_TO_LAYER0 + 4, "ﾚｲﾔｰ4へ移動\tCtrl+4"},
    {0, ID_EDIT_TO_LAYER0 + 5, "ﾚｲﾔｰ5へ移動\tCtrl+5"},
    {0, ID_EDIT_TO_LAYER0 + 6, "ﾚｲﾔｰ6へ移動\tCtrl+6"},
    {0, ID_EDIT_TO_LAYER0 + 7, "ﾚｲﾔｰ7へ移動\tCtrl+7"},
    kEnd,
    kEnd,
    {MF_POPUP, 0, "&View"},
    {0, ID_VIEW_TOOLBAR, "&Tool Bar"},
    {0, ID_VIEW_STATUS_BAR, "&Status Bar"},
    kSep,
    {0, ID_VIEW_ZOOM_IN, "Zoom &In\tPageUp"},
    {0, ID_VIEW_ZOOM_OUT, "Zoom &Out\tPageDn"},
    kSep,
    {0, ID_VIEW_GRID, "&Grid"},
    {0, ID_VIEW_PARTS_FRAME, "Parts &Frame"},
    kSep,
    {0, ID_VIEW_REFRESH, "&Refresh View"},
    kEnd,
    {MF_POPUP, 0, "&Tools"},
    {0, ID_TOOL_SELECTOR, "&Selector\tEsc"},
    {0, ID_TOOL_DRAG, "&Drag"},
    kSep,
    {0, ID_TOOL_PARTS, "&Parts"},
    {0, ID_TOOL_WIRE, "&Wire"},
    {0, ID_TOOL_JUNCTION, "&Junction"},
    {0, ID_TOOL_COMMENT, "&Comment"},
    kEnd,
    {MF_POPUP, 0, "&Settings"},
    {MF_POPUP, 0, "Size of &Sheet"},
    {0, ID_SHEET_SIZE_640X400, "(&1)640x400"},
    {0, ID_SHEET_SIZE_1000X750, "(&2)1000x750"},
    {0, ID_SHEET_SIZE_1600X1200, "(&3)1600x1200"},
    {0, ID_SHEET_SIZE_2000X1500, "(&4)2000x1500"},
    {0, ID_SHEET_SIZE_3000X2000, "(&5)3000x2000"},
    {0, ID_SHEET_SIZE_FREE, "(&6)Free Size"},
    kEnd,
    {0, ID_SETTINGS_LAYER, "L&ayers"},
    {0, ID_SETTINGS_SNAP_GRID, "Snap to &Grid\tCtrl+G"},
    {0, ID_SETTINGS_CROSS_CURSOR, "&Cross Cursor"},
    {0, ID_SETTINGS_PARTS_PREVIEW, "Parts &Preview"},
    kSep,
    {0, ID_SETTINGS_LIBRARY, "&Library"},
    {0, ID_SETTINGS_COMMENT_FONT, "Comment &Font"},
    kEnd,
});
// The parts add up to 16 + 58 + 8 + 4 = 86 entries. File has to come first and Window and Help
// last to keep the usual order on the bar.
constexpr auto kSchematicMenu = Join(kFilePopup, kSchematicMenuOwn, kWindowPopup, kHelpPopup);

// Context menu of the schematic view: the view shows its first popup.
constexpr MenuRes kFloatMenu[] = {
    {MF_POPUP, 0, "FLOAT"},
    {0, ID_TOOL_SELECTOR, "&Selector"},
    {0, ID_TOOL_DRAG, "&Drag"},
    {0, ID_TOOL_PARTS, "&Parts"},
    {0, ID_TOOL_WIRE, "&Wire"},
    {0, ID_TOOL_JUNCTION, "&Junction"},
    {0, ID_TOOL_COMMENT, "&Comment"},
    {MF_POPUP, 0, "&Tools"},
    {0, ID_TOOL_DASH, "&Broken line"},
    kEnd,
    kSep,
    {0, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {0, ID_EDIT_ATTRIBUTE, "A&ttribute\tCtrl+A"},
    kSep,
    {0, ID_SETTINGS_CROSS_CURSOR, "&Cross Cursor"},
    {0, ID_VIEW_REFRESH, "&Refresh View"},
    kEnd,
};

// Monitor frames: the union of the monitors' commands; each monitor view
// handles its own and the framework greys the rest.
constexpr auto kMonitorMenuOwn = std::to_array<MenuRes>({
    {MF_POPUP, 0, "&View"},
    {0, ID_VIEW_TOOLBAR, "&Tool Bar"},
    {0, ID_VIEW_STATUS_BAR, "&Status Bar"},
    kSep,
    {0, ID_VIEW_SCALE_CHANGE, "&Scale Change"},
    {0, ID_VIEW_CHANNEL_SELECT, "&Channel Select"},
    kSep,
    {0, ID_VIEW_REFRESH, "&Refresh View"},
    kEnd,
    {MF_POPUP, 0, "&Tools"},
    {0, ID_TOOLS_PLAY_WAVE, "&Play Wave"},
    {0, ID_TOOLS_STOP_WAVE, "S&top Wave"},
    {0, ID_TOOLS_SAVE_WAVE, "Save &Wave"},
    {0, ID_TOOLS_SAVE_TEXT, "Save Te&xt"},
    {0, ID_TOOLS_SAVE_COEFFICIENTS, "Save &Coefficients"},
    kSep,
    {0, ID_TOOLS_FFT_START, "&FFT Start"},
    {0, ID_TOOLS_FFT_STOP, "FFT St&op"},
    kSep,
    {0, ID_TOOLS_LINEIN_BEGIN, "LINEIN &Begin"},
    {0, ID_TOOLS_LINEIN_END, "LINEIN &End"},
    {0, ID_TOOLS_LINEOUT_BEGIN, "LINEOUT B&egin"},
    {0, ID_TOOLS_LINEOUT_END, "LINEOUT E&nd"},
    kEnd,
});
// Uses the same File, Window and Help popups as the schematic menu, so a change to one of those
// reaches both kinds of window.
constexpr auto kMonitorMenu = Join(kFilePopup, kMonitorMenuOwn, kWindowPopup, kHelpPopup);

// Short names for the flag column of the table below. FVIRTKEY is part of all four, because it
// makes the key column a virtual key code; without it the column would be read as a character code
// and the Shift, Ctrl and Alt flags would not count.
constexpr BYTE V = FVIRTKEY;
constexpr BYTE VC = FVIRTKEY | FCONTROL;
constexpr BYTE VS = FVIRTKEY | FSHIFT;
constexpr BYTE VA = FVIRTKEY | FALT;

// The key and command fields of ACCEL are 16 bits wide, hence the cast here and in Cmd.
constexpr WORD Key(UINT vk) {
    return static_cast<WORD>(vk);
}
// An id above 0xFFFF would lose its upper bits without a message: 0x10001 would become command 1.
// Command ids used in the table must therefore stay within 16 bits.
constexpr WORD Cmd(UINT id) {
    return static_cast<WORD>(id);
}

// Letters and digits can stand as characters because their virtual key codes equal the codes of
// '0' to '9' and of the capitals 'A' to 'Z'; a small letter would name another key. Modifiers must
// match exactly, so Delete alone deletes while Shift+Delete cuts. Some commands have two rows,
// such as Ctrl+C and Ctrl+Insert for copy. The key names after the tab in the menu texts are only
// text, so a changed shortcut has to be changed in both places.
constexpr ACCEL kAccelerators[] = {
    {VC, '0', Cmd(ID_EDIT_TO_LAYER0 + 0)},
    {VC, '1', Cmd(ID_EDIT_TO_LAYER0 + 1)},
    {VC, '2', Cmd(ID_EDIT_TO_LAYER0 + 2)},
    {VC, '3', Cmd(ID_EDIT_TO_LAYER0 + 3)},
    {VC, '4', Cmd(ID_EDIT_TO_LAYER0 + 4)},
    {VC, '5', Cmd(ID_EDIT_TO_LAYER0 + 5)},
    {VC, '6', Cmd(ID_EDIT_TO_LAYER0 + 6)},
    {VC, '7', Cmd(ID_EDIT_TO_LAYER0 + 7)},
    {VC, 'A', Cmd(ID_EDIT_ATTRIBUTE)},
    {VC, 'B', Cmd(ID_EDIT_COPY_BITMAP)},
    {VC, 'C', Cmd(ID_EDIT_COPY)},
    {VC, Key(VK_INSERT), Cmd(ID_EDIT_COPY)},
    {VC, 'X', Cmd(ID_EDIT_CUT)},
    {VS, Key(VK_DELETE), Cmd(ID_EDIT_CUT)},
    {VC, 'V', Cmd(ID_EDIT_PASTE)},
    {VS, Key(VK_INSERT), Cmd(ID_EDIT_PASTE)},
    {VC, 'Z', Cmd(ID_EDIT_UNDO)},
    {VA, Key(VK_BACK), Cmd(ID_EDIT_UNDO)},
    {V, Key(VK_DELETE), Cmd(ID_EDIT_DELETE)},
    {VC, 'E', Cmd(ID_EDIT_OPEN_COMMENT_FILE)},
    {VC, 'F', Cmd(ID_EDIT_FIND)},
    {VC, 'I', Cmd(ID_EDIT_LOGIC_INVERSION)},
    {VC, 'J', Cmd(ID_EDIT_JUMP)},
    {VC, 'M', Cmd(ID_EDIT_MIRROR)},
    {VC, 'R', Cmd(ID_EDIT_ROTATE)},
    {VC, 'P', Cmd(ID_FILE_PRINT)},
    {V, Key(VK_ESCAPE), Cmd(ID_TOOL_SELECTOR)},
    {VC, 'G', Cmd(ID_SETTINGS_SNAP_GRID)},
    {V, Key(VK_F1), Cmd(ID_HELP)},
    {VC, 'N', Cmd(ID_FILE_NEW)},
    {VC, 'O', Cmd(ID_FILE_OPEN)},
    {VC, 'S', Cmd(ID_FILE_SAVE)},
    {V, Key(VK_F6), Cmd(ID_NEXT_PANE)},
    {VS, Key(VK_F6), Cmd(ID_PREV_PANE)},
};

} // namespace

// The spans point at tables with static storage, so a caller may keep them and has nothing to
// release. An id that is not listed gives an empty span, not an error.
std::span<const fw::MenuRes> ProgramMenu(UINT id) {
    switch (id) {
    case IDR_MAINFRAME:
        return kMainMenu;
    case IDR_PELKTYPE:
        return kSchematicMenu;
    case IDR_FLOAT:
        return kFloatMenu;
    case IDR_MONITOR:
        return kMonitorMenu;
    default:
        // Keeps an unknown id apart from a real menu: a caller can test the span with empty().
        return {};
    }
}

// Takes no id, since there is a single table; the result stays valid for the whole run.
std::span<const ACCEL> ProgramAccelerators() {
    return kAccelerators;
}
