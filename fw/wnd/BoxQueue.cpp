// The queue of boxes that wait their turn.
#include "fw/wnd/BoxQueue.h"

#include <deque>
#include <mutex>

#include "fw/wnd/Wnd.h"

namespace fw {
namespace {

struct PendingBox {
    std::string text, caption;
    UINT type;
};

std::mutex& BoxMutex() {
    static std::mutex m;
    return m;
}
std::deque<PendingBox>& Pending() {
    static std::deque<PendingBox> q;
    return q;
}
BoxHook& Hook() {
    static BoxHook hook;
    return hook;
}
bool g_showing = false;

} // namespace

void SetMessageBoxHook(BoxHook hook) {
    Hook() = std::move(hook);
}

int DefaultBoxAnswer(UINT type) {
    static const int first[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int second[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    static const int third[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    UINT kind = type & 0x0F;
    if (kind > 5) return IDOK;
    switch (type & 0x0F00) {
    case 0x0100:
        return second[kind];
    case 0x0200:
        return third[kind];
    default:
        return first[kind];
    }
}

bool BoxMustWait() {
    return IsPainting() || !IsUiThread();
}

int ShowBox(const std::string& text, const std::string& caption, UINT type) {
    if (BoxMustWait()) {
        {
            std::lock_guard<std::mutex> lock(BoxMutex());
            Pending().push_back({text, caption, type});
        }
        // Wakes the loop so the box does not wait for the next input.
        PostToUiThread([] {});
        return DefaultBoxAnswer(type);
    }
    if (Hook()) return Hook()(text, caption, type);
    return DefaultBoxAnswer(type);
}

size_t PendingBoxCount() {
    std::lock_guard<std::mutex> lock(BoxMutex());
    return Pending().size();
}

void ShowPendingBoxes() {
    // A box shown from here runs its own modal loop, which calls this again
    // after its messages: the outer call keeps the order.
    if (g_showing || IsPainting()) return;
    g_showing = true;
    for (;;) {
        PendingBox box;
        {
            std::lock_guard<std::mutex> lock(BoxMutex());
            if (Pending().empty()) break;
            box = std::move(Pending().front());
            Pending().pop_front();
        }
        if (Hook()) Hook()(box.text, box.caption, box.type);
    }
    g_showing = false;
}

} // namespace fw
