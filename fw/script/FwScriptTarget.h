// The script target of the running program: performs script actions on the
// headless host through the window layer's automation and the dialog layer's
// script hooks, and collects the message boxes shown.
#pragma once

#include <functional>
#include <string>

#include "fw/gdi/Surface.h"
#include "fw/script/ScriptRunner.h"

namespace fw::script {

// Writes a surface as a PNG file; returns an empty string or why it failed.
// The program passes the platform's writer (fw itself has no image codecs).
using PngWriter = std::function<std::string(const Surface& screen, const std::string& path)>;

class FwScriptTarget : public ScriptTarget {
  public:
    explicit FwScriptTarget(PngWriter writer);

    std::string Menu(const std::string& path) override;
    std::string CommandId(unsigned id) override;
    std::string MouseAt(Mouse kind, int x, int y, const std::string& window) override;
    std::string Drag(int x1, int y1, int x2, int y2, const std::string& window) override;
    std::string Key(const KeyStroke& key) override;
    std::string PointerAt(Pointer kind, int x, int y, int button, const KeyStroke& mods) override;
    std::string KeyTransition(bool down, const KeyStroke& key) override;
    std::string TypeText(const std::string& text) override;
    std::string DlgSet(const std::string& control, const std::string& text) override;
    std::string DlgCheck(const std::string& control, bool checked) override;
    std::string DlgSelect(const std::string& control, const std::string& item) override;
    std::string DlgPress(const std::string& control) override;
    void QueueFileAnswer(const std::string& path) override;
    void QueueBoxAnswer(const std::string& answer) override;
    void Wait(long ms) override;
    void Idle() override;
    std::string Screenshot(const std::string& pngPath) override;
    std::vector<std::string> TakeShownBoxes() override;
    std::vector<std::string> TakeEvents() override { return {}; }

  private:
    PngWriter m_writer;
};

// Runs the script file against the program: installs the headless host's
// feeder so that the message loop asks for the next action whenever it waits
// for input, then runs `loop` (the application's message loop) until the
// script has ended.  Returns 0 when all went well, 1 when an action or an
// expectation failed, 2 when the script could not be read or parsed; the
// failure is written to stderr.
int RunScriptFile(const std::string& path, PngWriter writer, const std::function<int()>& loop);

} // namespace fw::script
