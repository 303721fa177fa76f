/*
 * Carries out script actions by passing them to the window automation, the headless host or the
 * dialog hooks, with an empty string meaning success and other text saying why an action failed.
 * RunScriptFile ties it together: it parses the whole script, builds a session over the target and
 * hangs that session on the host as its feeder. The application's own message loop then pulls the
 * script forward one step at a time. Pointer and key transitions go straight to the host and
 * afterwards run the program until it is idle, so their effects have settled before the next step.
 */
#include "fw/script/FwScriptTarget.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "fw/dlg/DlgScript.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"

namespace fw::script {
namespace {

// Packs the three flags into the bit mask that the host and the automation calls take.
unsigned Mods(const KeyStroke& k) {
    return (k.ctrl ? kModCtrl : 0u) | (k.shift ? kModShift : 0u) | (k.alt ? kModAlt : 0u);
}

// The window named by a title, or null for the active view; an error when
// the title names no window.
std::string ResolveWindow(const std::string& title, CWnd*& wnd) {
    // Cleared first, so a null window by itself does not mean failure: with an empty error it
    // stands for the active view. Callers must test the returned text and not the pointer.
    wnd = nullptr;
    if (title.empty()) {
        // Checked here because the caller gets the same null pointer whether or not a view exists.
        if (!automation::ActiveView()) return "there is no active view";
        return "";
    }
    wnd = automation::FindWindowByTitle(title);
    if (!wnd) return "no window has the title \"" + title + "\"";
    return "";
}

// An id outside these four becomes "?", so a report line can still be built for it.
const char* AnswerName(int id) {
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return "?";
    }
}

} // namespace

// The writer may be empty; Screenshot tests for that before calling it.
FwScriptTarget::FwScriptTarget(PngWriter writer) : m_writer(std::move(writer)) {}

std::string FwScriptTarget::Menu(const std::string& path) {
    return automation::MenuCommand(path);
}

std::string FwScriptTarget::CommandId(unsigned id) {
    return automation::Command(id);
}

std::string FwScriptTarget::MouseAt(Mouse kind, int x, int y, const std::string& window) {
    CWnd* wnd = nullptr;
    std::string err = ResolveWindow(window, wnd);
    if (!err.empty()) return err;
    switch (kind) {
    case Mouse::Click:
        return automation::Click(wnd, CPoint(x, y));
    case Mouse::DblClick:
        return automation::DoubleClick(wnd, CPoint(x, y));
    case Mouse::RClick:
        return automation::RightClick(wnd, CPoint(x, y));
    }
    return "";
}

std::string FwScriptTarget::Drag(int x1, int y1, int x2, int y2, const std::string& window) {
    CWnd* wnd = nullptr;
    // Resolved once for both ends, so the two points go out with the same window.
    std::string err = ResolveWindow(window, wnd);
    if (!err.empty()) return err;
    return automation::Drag(wnd, CPoint(x1, y1), CPoint(x2, y2));
}

std::string FwScriptTarget::Key(const KeyStroke& key) {
    return automation::Key(key.vk, Mods(key));
}

std::string FwScriptTarget::PointerAt(Pointer kind, int x, int y, int button,
                                      const KeyStroke& mods) {
    HeadlessHost& h = automation::Host();
    CSize screen = h.ScreenSize();
    // Valid points run from 0 to size minus one: on a screen 640 wide, x = 639 passes and x = 640
    // is refused before the host sees any input.
    if (x < 0 || y < 0 || x >= screen.cx || y >= screen.cy)
        return "the point " + std::to_string(x) + ", " + std::to_string(y) + " is off the screen";
    // The numbers are those ParsePointer stores: 0 left, 1 right, 2 middle. Any value other than 1
    // or 2 counts as left.
    MouseButton b = button == 1   ? MouseButton::Right
                    : button == 2 ? MouseButton::Middle
                                  : MouseButton::Left;
    switch (kind) {
    case Pointer::Down:
        h.MouseDown(x, y, b, Mods(mods));
        break;
    case Pointer::Up:
        h.MouseUp(x, y, b, Mods(mods));
        break;
    case Pointer::Move:
        h.MouseMove(x, y, Mods(mods));
        break;
    }
    automation::RunUntilIdle();
    return "";
}

std::string FwScriptTarget::KeyTransition(bool down, const KeyStroke& key) {
    unsigned mods = Mods(key);
    // A modifier key counts as held from its own press until its release.
    unsigned self = key.vk == VK_SHIFT     ? unsigned(kModShift)
                    : key.vk == VK_CONTROL ? unsigned(kModCtrl)
                    : key.vk == VK_MENU    ? unsigned(kModAlt)
                                           : 0u;
    // Pressing Shift therefore reports Shift as held although the script names no modifier, and
    // releasing Shift in "Ctrl+Shift" leaves just Ctrl.
    mods = down ? (mods | self) : (mods & ~self);
    HeadlessHost& h = automation::Host();
    if (down) {
        h.KeyDown(key.vk, mods);
        // The desktop types the character of a printable key as well (Alt
        // held included; Ctrl makes it a control key instead).
        char typed = 0;
        // Letter key codes equal the upper-case ASCII codes. Without Shift, key 'A' gives 65 - 65
        // + 97 = 97, which is 'a'. Keys outside these ranges leave typed at 0 and send no text.
        if (key.vk >= 'A' && key.vk <= 'Z')
            typed = static_cast<char>(key.shift ? key.vk : key.vk - 'A' + 'a');
        else if ((key.vk >= '0' && key.vk <= '9') || key.vk == VK_SPACE)
            typed = static_cast<char>(key.vk);
        if (typed && !key.ctrl) h.Text(std::string(1, typed));
    } else {
        h.KeyUp(key.vk, mods);
    }
    automation::RunUntilIdle();
    return "";
}

std::string FwScriptTarget::TypeText(const std::string& text) {
    return automation::Type(text);
}

std::string FwScriptTarget::DlgSet(const std::string& control, const std::string& text) {
    // The dialog is asked for on each call and not stored, so an action addresses whichever one is
    // current at that moment.
    return fw::DlgSetText(fw::ScriptDialog(), control, text);
}

std::string FwScriptTarget::DlgCheck(const std::string& control, bool checked) {
    // The fw:: qualifier is needed: inside this class the plain name finds the member function,
    // which takes no dialog argument. The same goes for DlgSelect and DlgPress.
    return fw::DlgCheck(fw::ScriptDialog(), control, checked);
}

std::string FwScriptTarget::DlgSelect(const std::string& control, const std::string& item) {
    return fw::DlgSelect(fw::ScriptDialog(), control, item);
}

std::string FwScriptTarget::DlgPress(const std::string& control) {
    return fw::DlgPress(fw::ScriptDialog(), control);
}

void FwScriptTarget::QueueFileAnswer(const std::string& path) {
    // Just queues the path, so the script has to give the answer before the action that opens the
    // file dialog.
    fw::QueueFileDialogAnswer(path);
}

void FwScriptTarget::QueueBoxAnswer(const std::string& answer) {
    std::string a;
    for (char c : answer)
        a += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Everything that is not OK, CANCEL or YES falls through to IDNO. This relies on ParseScript
    // having accepted just the four names.
    int id = a == "OK" ? IDOK : a == "CANCEL" ? IDCANCEL : a == "YES" ? IDYES : IDNO;
    fw::QueueMessageBoxAnswer(id);
}

void FwScriptTarget::Wait(long ms) {
    // The parser limits a wait to 0 to 600000, so the conversion to an unsigned type loses
    // nothing.
    automation::AdvanceClock(static_cast<DWORD>(ms));
}

void FwScriptTarget::Idle() {
    automation::RunUntilIdle();
}

std::string FwScriptTarget::Screenshot(const std::string& pngPath) {
    // Pending work, painting included, is finished first so that the picture shows the settled
    // screen.
    automation::RunUntilIdle();
    // Calling an empty std::function would throw, so a missing writer is reported as an ordinary
    // failure.
    if (!m_writer) return "screenshots are not available";
    return m_writer(automation::Screen(), pngPath);
}

std::vector<std::string> FwScriptTarget::TakeShownBoxes() {
    std::vector<std::string> out;
    // Takes the log and renders each entry on one line, for example "Save: Keep changes? -> Yes
    // (queued answer)".
    for (const MessageBoxRecord& b : fw::TakeMessageBoxLog()) {
        std::string line = b.caption + ": " + b.text + " -> " + AnswerName(b.answer);
        if (b.queued)
            line += " (queued answer)";
        else
            line += " (default button)";
        out.push_back(line);
    }
    return out;
}

int RunScriptFile(const std::string& path, PngWriter writer, const std::function<int()>& loop) {
    // Binary mode leaves the bytes as they are; ParseScript removes the carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "velmora: cannot read the script %s\n", path.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The whole script is parsed before the program is driven, so a typo in the last line stops
    // the run before its first action.
    ParseResult parsed = ParseScript(text.str());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velmora: %s: %s\n", path.c_str(), parsed.error.c_str());
        return 2;
    }

    // Declared before the session that works through it, so it is destroyed after the session.
    FwScriptTarget target(std::move(writer));
    ScriptSession session(std::move(parsed.commands), target);
    // Nobody is there to press a button, and a box waiting for one would stall the script.
    fw::SetMessageBoxAutoAnswer(true);
    HeadlessHost& host = automation::Host();
    fw::ResetQuit();
    // The lambda refers to the local session, which is why the feeder has to be removed again
    // before this function returns.
    host.SetFeeder([&session] { return session.Step(); });
    // The loop's own return value is ignored; the exit code comes from the session.
    loop();
    // The loop may end (the program quit) before the script did: the rest of
    // the script cannot run, which counts as a failure only if actions were left.
    host.SetFeeder(nullptr);
    if (!session.Finished()) {
        std::fprintf(stderr, "velmora: %s: the program ended before the script did\n",
                     path.c_str());
        return 1;
    }
    // Runs what is left without the message loop. The result is read afterwards, so a failure in
    // these last steps still counts.
    while (session.Step()) {
    }
    if (session.Result().exitCode != 0)
        std::fprintf(stderr, "velmora: %s: %s\n", path.c_str(), session.Result().failure.c_str());
    return session.Result().exitCode;
}

} // namespace fw::script
