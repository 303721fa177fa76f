// Dialog templates of the sources, sinks and monitors of signals/.
#include "res/SignalDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"

void RegisterSignalDialogs() {}
