// Dialog templates of the signal fft parts.
#include "res/SignalDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"

void RegisterSignalFftDialogs() {}
