#include "fw/wnd/HeadlessHost.h"

#include <chrono>

namespace fw {

HeadlessHost::HeadlessHost(int width, int height) : m_screen(width, height) {}

void HeadlessHost::Present(const CRect& dirty) {
    m_presented = dirty;
    ++m_presentCount;
}

void HeadlessHost::SetCursor(CursorShape shape, const CursorImage*) {
    m_cursor = shape;
}

bool HeadlessHost::WarpMouse(int x, int y) {
    Inject([&] {
        HostEvent e;
        e.type = HostEvent::Type::MouseMove;
        e.x = x, e.y = y;
        return e;
    }());
    return true;
}

void HeadlessHost::Inject(const HostEvent& event) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    m_cv.notify_all();
}

bool HeadlessHost::PollEvent(HostEvent& event) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_events.empty()) return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

bool HeadlessHost::WaitEvent(HostEvent& event, DWORD timeoutMs) {
    if (PollEvent(event)) return true;
    // A pending wake (a message posted from another thread) ends the wait.
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_woken) {
            m_woken = false;
            return false;
        }
    }
    // The feeder may be asked again from within its own action: a script's
    // menu choice that opens a modal dialog waits in the dialog's loop, which
    // takes the script's next actions from here.
    if (m_feeder) {
        bool more = m_feeder();
        if (PollEvent(event)) return true;
        if (more) return false;
    }
    // The clock never moves by itself (timers fire when a test or script
    // advances it), so a wait with nothing to feed ends the input.
    (void)timeoutMs;
    std::unique_lock<std::mutex> lock(m_mutex);
    // Worker threads may still post: give them a moment before giving up.
    m_cv.wait_for(lock, std::chrono::milliseconds(50),
                  [this] { return m_woken || !m_events.empty(); });
    if (!m_events.empty()) {
        event = std::move(m_events.front());
        m_events.pop_front();
        return true;
    }
    if (m_woken) {
        m_woken = false;
        return false;
    }
    event = HostEvent();
    event.type = HostEvent::Type::NoMoreInput;
    return true;
}

void HeadlessHost::Wake() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
    }
    m_cv.notify_all();
}

namespace {
HostEvent Ev(HostEvent::Type t, int x, int y, unsigned mods) {
    HostEvent e;
    e.type = t;
    e.x = x, e.y = y;
    e.mods = mods;
    return e;
}
} // namespace

void HeadlessHost::MouseMove(int x, int y, unsigned mods) {
    Inject(Ev(HostEvent::Type::MouseMove, x, y, mods));
}

void HeadlessHost::MouseDown(int x, int y, MouseButton b, unsigned mods) {
    HostEvent e = Ev(HostEvent::Type::MouseDown, x, y, mods);
    e.button = b;
    Inject(e);
}

void HeadlessHost::MouseUp(int x, int y, MouseButton b, unsigned mods) {
    HostEvent e = Ev(HostEvent::Type::MouseUp, x, y, mods);
    e.button = b;
    Inject(e);
}

void HeadlessHost::Wheel(int x, int y, int delta, unsigned mods) {
    HostEvent e = Ev(HostEvent::Type::MouseWheel, x, y, mods);
    e.wheel = delta;
    Inject(e);
}

void HeadlessHost::KeyDown(UINT vk, unsigned mods, bool repeat) {
    HostEvent e = Ev(HostEvent::Type::KeyDown, 0, 0, mods);
    e.key = vk;
    e.repeat = repeat;
    Inject(e);
}

void HeadlessHost::KeyUp(UINT vk, unsigned mods) {
    HostEvent e = Ev(HostEvent::Type::KeyUp, 0, 0, mods);
    e.key = vk;
    Inject(e);
}

void HeadlessHost::Text(const std::string& utf8) {
    HostEvent e = Ev(HostEvent::Type::Text, 0, 0, 0);
    e.text = utf8;
    Inject(e);
}

void HeadlessHost::DropFiles(int x, int y, std::vector<std::string> files) {
    HostEvent e = Ev(HostEvent::Type::DropFiles, x, y, 0);
    e.files = std::move(files);
    Inject(e);
}

void HeadlessHost::Resize(int width, int height) {
    m_screen.Resize(width, height);
    HostEvent e = Ev(HostEvent::Type::Resize, 0, 0, 0);
    e.width = width, e.height = height;
    Inject(e);
}

} // namespace fw
