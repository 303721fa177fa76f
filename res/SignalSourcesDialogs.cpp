// Dialog templates of the signal sources (SIGGEN, GENER, TXTIN, WAVIN) and
// of the time-domain scale dialog.  Japanese texts are written as they
// appear; the dialog layer converts them to the CP932 bytes windows hold.
#include "res/SignalSourcesDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/SignalDialogs.h"

namespace {

constexpr DWORD kVis = WS_VISIBLE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefault = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kModal = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const DialogFont kArial{9, "Arial"};

// A modal dialog of the group: frame, caption, font and size in dialog units.
DlgTemplate Dialog(UINT id, const char* caption, const DialogFont& font, int cx, int cy,
                   std::vector<DlgItemTemplate> items) {
    return DlgTemplate{.id = id,
                       .caption = caption,
                       .font = font,
                       .style = kModal,
                       .cx = cx,
                       .cy = cy,
                       .items = std::move(items)};
}

DlgItemTemplate Item(DlgCtl kind, UINT id, const char* text, int x, int y, int cx, int cy,
                     DWORD style) {
    return DlgItemTemplate{kind, id, text, x, y, cx, cy, style, ""};
}

DlgItemTemplate Label(const char* text, int x, int y, int cx, int cy) {
    return Item(DlgCtl::Static, 0xFFFF, text, x, y, cx, cy, kVis);
}

DlgItemTemplate Edit(UINT id, int x, int y, int cx, int cy) {
    return Item(DlgCtl::Edit, id, "", x, y, cx, cy, kEdit);
}

DlgTemplate WavScale() {
    return Dialog(IDD_WAVSCALE, "Scale Change", kArial, 187, 106,
                  {
                      Edit(IDC_WAVSCALE_YRANGE, 72, 14, 33, 13),
                      Edit(IDC_WAVSCALE_YOFFSET, 72, 34, 33, 13),
                      Edit(IDC_WAVSCALE_XRANGE, 72, 54, 33, 13),
                      Edit(IDC_WAVSCALE_XOFFSET, 72, 74, 33, 13),
                      Label("Y Range =", 27, 18, 41, 12),
                      Label("Y Offset =", 27, 36, 41, 12),
                      Label("X Range =", 27, 58, 41, 12),
                      Label("X Offset =", 27, 76, 41, 12),
                      Label("[s]", 108, 58, 14, 11),
                      Label("[s]", 108, 75, 14, 11),
                      Item(DlgCtl::Button, IDOK, "OK", 130, 29, 44, 14, kDefault),
                      Item(DlgCtl::Button, IDCANCEL, "Cancel", 130, 57, 44, 14, kButton),
                  });
}

} // namespace

void RegisterSignalSourcesDialogs() {
    fw::RegisterDialogTemplate(WavScale());
}
