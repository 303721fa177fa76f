// Dialog templates of the signal image parts.
#include "res/SignalDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"

void RegisterSignalImageDialogs() {}
