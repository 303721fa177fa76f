// Dialog templates of the FIR filter parts and the coefficient quantisation dialogs.
#include "res/FirDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"

void RegisterFirDialogs() {}
