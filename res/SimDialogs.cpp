// Dialog templates of the analysis dialog and the block parts (ADDER .. QTZ, SUBTR).
#include "res/SimDialogs.h"

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"

void RegisterSimDialogs() {}
