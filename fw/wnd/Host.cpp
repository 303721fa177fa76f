/*
 * Keeps the current host without owning it; GetHost builds a headless fallback when none is set.
 */
#include "fw/wnd/Host.h"

#include "fw/wnd/HeadlessHost.h"

namespace fw {
namespace {
Host* g_host = nullptr;
}

void SetHost(Host* host) {
    g_host = host;
}

Host& GetHost() {
    if (!g_host) {
        static HeadlessHost fallback;
        g_host = &fallback;
    }
    return *g_host;
}

} // namespace fw
