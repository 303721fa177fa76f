// Runs a parsed script against a target that performs the actions.  The
// target is the running program on the headless host (FwScriptTarget); tests
// use a recording one.  The runner keeps the log and the expectations.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fw/script/Script.h"

namespace fw::script {

// What the runner needs of the program.  Every action returns an empty string
// on success or a message saying why it could not be done.
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;
    virtual std::string Menu(const std::string& path) = 0;
    virtual std::string CommandId(unsigned id) = 0;
    enum class Mouse { Click, DblClick, RClick };
    virtual std::string MouseAt(Mouse kind, int x, int y, const std::string& window) = 0;
    virtual std::string Drag(int x1, int y1, int x2, int y2, const std::string& window) = 0;
    virtual std::string Key(const KeyStroke& key) = 0;
    // Raw input, entering where the host's events enter: the pointer at
    // screen coordinates (anywhere on the surface) and single key
    // transitions, with the modifiers held (key.ctrl, key.shift, key.alt).
    enum class Pointer { Down, Up, Move };
    virtual std::string PointerAt(Pointer kind, int x, int y, int button,
                                  const KeyStroke& mods) = 0;
    virtual std::string KeyTransition(bool down, const KeyStroke& key) = 0;
    virtual std::string TypeText(const std::string& text) = 0;
    virtual std::string DlgSet(const std::string& control, const std::string& text) = 0;
    virtual std::string DlgCheck(const std::string& control, bool checked) = 0;
    virtual std::string DlgSelect(const std::string& control, const std::string& item) = 0;
    virtual std::string DlgPress(const std::string& control) = 0;
    virtual void QueueFileAnswer(const std::string& path) = 0;
    virtual void QueueBoxAnswer(const std::string& answer) = 0;
    virtual void Wait(long ms) = 0; // advances the clock; timers fire
    virtual void Idle() = 0;        // runs pending messages and idle updates
    virtual std::string Screenshot(const std::string& pngPath) = 0;
    // Message boxes and dialogs shown since the last call, one line each.
    virtual std::vector<std::string> TakeShownBoxes() = 0;
    virtual std::vector<std::string> TakeEvents() = 0;
};

struct RunResult {
    int exitCode = 0;    // 0 all went well, 1 an action failed or an expectation was not met
    std::string failure; // "line N: ..." for the first failure
    std::vector<std::string> log;
};

// Runs one action a step, so the program's message loop can ask for the next
// action whenever it waits for input (modal dialogs and boxes included).
class ScriptSession {
  public:
    ScriptSession(std::vector<Command> commands, ScriptTarget& target);
    // Performs the next action; false when the script has ended (all done,
    // or an action failed).  The log file is written when it ends.
    bool Step();
    bool Finished() const { return m_next >= m_commands.size() || m_result.exitCode != 0; }
    const RunResult& Result() const { return m_result; }
    // The script line of the action the next Step performs (0 when none is left).
    int NextLine() const { return m_next < m_commands.size() ? m_commands[m_next].line : 0; }

  private:
    void Collect();
    void Finish();

    std::vector<Command> m_commands;
    ScriptTarget& m_target;
    size_t m_next = 0;
    bool m_finished = false;
    std::string m_logPath;
    std::vector<std::string> m_boxesSinceExpect;
    RunResult m_result;
};

// Runs the whole script at once (for targets that need no message loop).
RunResult RunScript(const std::vector<Command>& commands, ScriptTarget& target);

} // namespace fw::script
