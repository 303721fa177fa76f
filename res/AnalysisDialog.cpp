// Dialog template of the analysis dialog (175, "Analyze").  The dialog does
// its work while it initialises and ends itself before it is ever shown, so
// the template holds only its frame and the usual buttons.
#include "res/AnalysisDialog.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/resource.h"

void RegisterAnalysisDialog() {
    DlgTemplate t;
    t.id = IDD_ALZ;
    t.caption = "Analyze";
    t.font = DialogFont{9, "Arial"};
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    t.cx = 186;
    t.cy = 95;
    t.items = {
        {DlgCtl::Button, IDOK, "OK", 129, 7, 50, 14,
         WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, ""},
        {DlgCtl::Button, IDCANCEL, "Cancel", 129, 24, 50, 14,
         WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, ""},
    };
    fw::RegisterDialogTemplate(std::move(t));
}
