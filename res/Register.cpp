// Hands the program's resources to the framework at start-up.
#include "res/Resources.h"

#include <string>

#include "fw/core/CString.h"
#include "fw/dlg/Buttons.h"
#include "fw/gdi/CDC.h"
#include "fw/wnd/Cursor.h"
#include "fw/wnd/Frame.h"
#include "res/AnalysisDialog.h"
#include "res/EditDialogs.h"
#include "res/FilScaleDialog.h"
#include "res/FirDialogs.h"
#include "res/IirCoefDialogs.h"
#include "res/IirDialogs.h"
#include "res/PartDialogs.h"
#include "res/PrintDialogs.h"
#include "res/SignalDialogs.h"
#include "res/SimDialogs.h"

namespace {

// An id without an entry returns false and leaves out as it was, so the result must be checked
// before out is used. A found text is copied into out.
bool LoadProgramString(UINT id, std::string& out) {
    const char* text = FindProgramString(id);
    if (!text) return false;
    out = text;
    return true;
}

// Icons are handles holding their resource id (CWinApp::LoadIcon).
void PaintProgramIcon(CDC& dc, int x, int y, HICON handle) {
    // The cast goes through UINT_PTR because a pointer may be wider than UINT, and C++ rejects a
    // reinterpret_cast straight to a smaller integer.
    auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(handle));
    const ProgramIconImage* icon = ProgramIcon(id);
    if (!icon) return;
    for (int iy = 0; iy < icon->colour.Height(); ++iy)
        for (int ix = 0; ix < icon->colour.Width(); ++ix) {
            // Pixels outside the mask are skipped, so the background already on the device context
            // shows through.
            if (!icon->mask.Get(ix, iy)) continue;
            std::uint32_t p = icon->colour.Get(ix, iy);
            // The picture keeps red in bits 16 to 23, while a COLORREF keeps it in the lowest
            // byte, so the channels are taken apart and repacked. For example 0xFF8000 gives
            // RGB(255, 128, 0), which is the COLORREF 0x0080FF.
            dc.SetPixel(x + ix, y + iy, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
}

} // namespace

void RegisterProgramResources() {
    for (UINT id : {IDR_MAINFRAME, IDR_PELKTYPE, IDR_FLOAT, IDR_MONITOR})
        fw::RegisterMenuResource(id, ProgramMenu(id));
    fw::RegisterAcceleratorResource(IDR_MAINFRAME, ProgramAccelerators());

    fw::ToolBarRes toolbar;
    toolbar.buttonImage = CSize(kToolBarImageWidth, kToolBarImageHeight);
    // The two ends come from separate calls, so both spans must view the same storage.
    toolbar.ids.assign(ProgramToolBarButtons().begin(), ProgramToolBarButtons().end());
    toolbar.bitmap = ProgramToolBarBitmap();
    // The struct is moved from here and must not be read afterwards.
    fw::RegisterToolBarResource(IDR_MAINFRAME, std::move(toolbar));

    for (UINT id : {IDC_PELK_ARROW, IDC_MOVE_ARROW, IDC_MOVE_TAG, IDC_PAN_HAND})
        fw::RegisterCursor(id, ProgramCursor(id));

    RegisterShellDialogs();
    RegisterEditDialogs();
    RegisterPartDialogs();
    RegisterPrintDialogs();
    RegisterFilScaleDialog();
    RegisterSimDialogs();
    RegisterAnalysisDialog();
    RegisterSignalDialogs();
    RegisterIirDialogs();
    RegisterIirCoefDialogs();
    RegisterFirDialogs();
    // Both hooks are plain functions without state of their own, so the pointers stay valid for
    // the whole run.
    CString::SetStringLoader(&LoadProgramString);
    fw::SetIconPainter(&PaintProgramIcon);
}
