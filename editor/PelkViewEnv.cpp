/*
 * Keeps the one shared set of hooks and sends message boxes through it or AfxMessageBox.
 */
#include "editor/PelkViewEnv.h"

#include "fw/dlg/MessageBox.h"

int PelkViewEnv::MessageBox(const char* text, UINT type) const {
    if (messageBox) return messageBox(text, type);
    return AfxMessageBox(text, type);
}

PelkViewEnv& ThePelkViewEnv() {
    static PelkViewEnv env;
    return env;
}
