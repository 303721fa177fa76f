// The SDL host on a real X display: an Xvfb server the test starts itself
// (or the display in $DISPLAY when Xvfb is not installed); skipped without
// either.
#include "platform/sdl/SdlHost.h"

#include "fw/core/clipboard.h"
#include "platform/os/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

// libdbus, which SDL's video starts for the input method, keeps an allocation
// it never frees; the leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// An Xvfb server of the test's own; it tells its display number through a pipe.
class Xvfb {
  public:
    bool Start() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        bool started = platform::detail::StartProcess(
            {"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, fds[1],
            devnull, {}, &m_pid, nullptr);
        close(fds[1]);
        if (devnull >= 0) close(devnull);
        if (!started) {
            close(fds[0]);
            m_pid = 0;
            return false;
        }
        // The number arrives once the server accepts connections (ten seconds at most).
        std::string number;
        for (int waited = 0; waited < 10000 && number.find('\n') == std::string::npos;) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) {
                waited += 100;
                continue;
            }
            char c[16];
            ssize_t got = read(fds[0], c, sizeof c);
            if (got <= 0) break;
            number.append(c, static_cast<size_t>(got));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) return false;
        m_display = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    ~Xvfb() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_display; }

  private:
    pid_t m_pid = 0;
    std::string m_display;
};

// One display and one SDL video start for the whole test program: SDL's
// video stays up to the end (its libraries keep what they allocated, rather
// than unloading and leaving it behind), and the server goes at the end.
class DisplayEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (m_xvfb.Start())
            setenv("DISPLAY", m_xvfb.Display().c_str(), 1);
        else if (!std::getenv("DISPLAY"))
            return;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The software renderer keeps what was presented readable.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        s_ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    static bool Ready() { return s_ready; }

  private:
    Xvfb m_xvfb;
    static inline bool s_ready = false;
};

const auto* const g_display = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

class SdlHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!DisplayEnvironment::Ready()) GTEST_SKIP() << "no Xvfb and no display";
        std::string error;
        ASSERT_TRUE(m_host.Open("Velmora", 320, 200, &error)) << error;
        Drain();
    }
    void TearDown() override { m_host.Close(); }

    // Lets the window's own start-up events pass, so that the test sees its own.
    void Drain() {
        for (int i = 0; i < 10; ++i) {
            SDL_PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    platform::SdlHost m_host;
};

TEST_F(SdlHostTest, ShowsTheScreenSurfaceInItsColours) {
    fw::Surface& screen = m_host.Screen();
    ASSERT_EQ(screen.Width(), 320);
    ASSERT_EQ(screen.Height(), 200);
    screen.Fill(0x123456);
    for (int y = 50; y < 60; ++y)
        for (int x = 100; x < 110; ++x)
            screen.Set(x, y, 0xFF0000);
    m_host.Present(CRect(0, 0, 320, 200));
    m_host.Present(CRect(-50, -50, 5000, 5000)); // clipped to the screen

    std::vector<Uint32> shown(320 * 200);
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(m_host.Window()), nullptr,
                                   SDL_PIXELFORMAT_RGB888, shown.data(), 320 * 4),
              0)
        << SDL_GetError();
    EXPECT_EQ(shown[10 * 320 + 10] & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(shown[55 * 320 + 105] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown[55 * 320 + 110] & 0xFFFFFF, 0x123456u);
}

TEST_F(SdlHostTest, TurnsSdlEventsIntoHostEvents) {
    using Type = fw::HostEvent::Type;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym = {SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, 0};
    e.key.repeat = 1;
    Push(e);
    e.key.keysym = {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, 0}; // no virtual key: dropped
    Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 20;
    Push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    Push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xE6\x97\xA5");
    Push(e);
    e = {};
    e.type = SDL_DROPBEGIN;
    Push(e);
    for (const char* file : {"/tmp/my schematic.VL2", "/tmp/b.vl2"}) {
        e = {};
        e.type = SDL_DROPFILE;
        e.drop.file = SDL_strdup(file);
        Push(e);
    }
    e = {};
    e.type = SDL_DROPCOMPLETE;
    Push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 400;
    e.window.data2 = 300;
    Push(e);
    e = {};
    e.type = SDL_QUIT;
    Push(e);

    std::vector<fw::HostEvent> got;
    fw::HostEvent ev;
    while (m_host.PollEvent(ev))
        if (ev.type != Type::MouseMove) got.push_back(ev);
    ASSERT_EQ(got.size(), 7u);

    EXPECT_EQ(got[0].type, Type::KeyDown);
    EXPECT_EQ(got[0].key, 0x5Au);
    EXPECT_TRUE(got[0].repeat);
    EXPECT_EQ(got[0].mods, unsigned(fw::kModCtrl));
    EXPECT_EQ(got[1].type, Type::MouseDown);
    EXPECT_EQ(got[1].button, fw::MouseButton::Right);
    EXPECT_EQ(got[1].x, 10);
    EXPECT_EQ(got[1].y, 20);
    EXPECT_EQ(got[2].type, Type::MouseWheel);
    EXPECT_EQ(got[2].wheel, -120);
    EXPECT_EQ(got[3].type, Type::Text);
    EXPECT_EQ(got[3].text, "\xE6\x97\xA5");
    EXPECT_EQ(got[4].type, Type::DropFiles); // one event for the whole drop
    EXPECT_EQ(got[4].files, (std::vector<std::string>{"/tmp/my schematic.VL2", "/tmp/b.vl2"}));
    EXPECT_EQ(got[5].type, Type::Resize);
    EXPECT_EQ(got[5].width, 400);
    EXPECT_EQ(got[5].height, 300);
    EXPECT_EQ(m_host.Screen().Width(), 400);
    EXPECT_EQ(m_host.Screen().Height(), 300);
    EXPECT_EQ(got[6].type, Type::Quit);
}

TEST_F(SdlHostTest, WakeEndsAWaitFromAnotherThread) {
    std::thread waker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_host.Wake();
    });
    auto start = std::chrono::steady_clock::now();
    fw::HostEvent ev;
    bool got = true;
    while (got)
        got = m_host.WaitEvent(ev, 30000); // window events may come first
    auto waited = std::chrono::steady_clock::now() - start;
    waker.join();
    EXPECT_LT(waited, std::chrono::seconds(20)); // woken, not timed out
}

TEST_F(SdlHostTest, TextInputAndCursorsFollowFw) {
    m_host.EnableTextInput(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
    m_host.EnableTextInput(true);
    EXPECT_TRUE(SDL_IsTextInputActive());

    fw::CursorImage image;
    image.width = image.height = 16;
    image.hotX = image.hotY = 7;
    image.pixels.assign(256, 0xFF000000);
    m_host.SetCursor(fw::CursorShape::Custom, &image);
    SDL_Cursor* custom = SDL_GetCursor();
    m_host.SetCursor(fw::CursorShape::Wait, nullptr);
    EXPECT_NE(SDL_GetCursor(), custom);
    m_host.SetCursor(fw::CursorShape::Custom, &image); // the same image: the same cursor
    EXPECT_EQ(SDL_GetCursor(), custom);
    image.pixels.resize(10); // a broken image falls back to the arrow
    m_host.SetCursor(fw::CursorShape::Custom, &image);
    EXPECT_NE(SDL_GetCursor(), custom);

    // No cursor at all hides the pointer until a shape comes back; a
    // pointer hidden by ShowCursor stays hidden meanwhile.
    m_host.SetCursor(fw::CursorShape::None, nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    m_host.SetCursor(fw::CursorShape::Cross, nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    m_host.ShowCursor(false);
    m_host.SetCursor(fw::CursorShape::None, nullptr);
    m_host.SetCursor(fw::CursorShape::Arrow, nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    m_host.ShowCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

} // namespace

namespace {

// Puts CF_TEXT and a private format on fw's clipboard.
void CopyToClipboard(UINT privateFormat, const std::string& text) {
    ASSERT_TRUE(OpenClipboard());
    EmptyClipboard();
    for (UINT format : {privateFormat, CF_TEXT}) {
        HGLOBAL h = GlobalAlloc(GHND, text.size() + 1);
        std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
        GlobalUnlock(h);
        SetClipboardData(format, h);
    }
    CloseClipboard();
}

std::string ClipboardText() {
    std::string text;
    if (OpenClipboard()) {
        if (HGLOBAL h = GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(GlobalLock(h));
            GlobalUnlock(h);
        }
        CloseClipboard();
    }
    return text;
}

TEST_F(SdlHostTest, SharesClipboardTextWithTheSystem) {
    const UINT format = RegisterClipboardFormat("Pelk RZ2 format data");
    CopyToClipboard(format, "R1\r\n\x93\xFA\x96\x7B");
    char* shared = SDL_GetClipboardText();
    EXPECT_STREQ(shared, "R1\n\xE6\x97\xA5\xE6\x9C\xAC"); // UTF-8 with LF for the desktop
    SDL_free(shared);

    // The notice of the program's own change leaves its data alone.
    SDL_Event e{};
    e.type = SDL_CLIPBOARDUPDATE;
    Push(e);
    fw::HostEvent ev;
    while (m_host.PollEvent(ev)) {
    }
    EXPECT_TRUE(IsClipboardFormatAvailable(format));

    // Another program's text replaces the program's data and can be pasted.
    SDL_SetClipboardText("C2 \xE3\x82\xA2\n"); // katakana A
    Push(e);
    while (m_host.PollEvent(ev)) {
    }
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_EQ(ClipboardText(), "C2 \x83\x41\r\n");

    ASSERT_TRUE(OpenClipboard());
    EmptyClipboard();
    CloseClipboard();
}

} // namespace
