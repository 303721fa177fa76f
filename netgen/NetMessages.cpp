// Messages of the netlist generator go to the host through its hook: the
// library has no window of its own.
#include <cstdio>

#include "library/LibraryMessage.h"
#include "netgen/NetGen.h"
#include "netgen/QuorGenNet.h"

namespace {
QuorGenNetMessageHook g_hook = nullptr;
}

extern "C" __attribute__((visibility("default"))) void
QuorGenNetSetMessageHook(QuorGenNetMessageHook hook) {
    g_hook = hook;
}

namespace netgen {
void ShowMessage(const std::string& text, UINT type) {
    if (g_hook)
        g_hook(text.c_str(), type);
    else
        std::fprintf(stderr, "QuorGenNet: %s\n", text.c_str());
}
} // namespace netgen

// The part library readers report through the same way.
void ShowLibraryMessage(const char* text, UINT type) {
    netgen::ShowMessage(text ? text : "", type);
}
