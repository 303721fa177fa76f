// Dialog templates of the IIR filter parts.
#include "res/IirDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"

void RegisterIirDialogs() {}
