/*
 * Each Step drains the target's events and shown boxes into the log, then carries out one command
 * by a call on the target. An empty answer means success; other text becomes the failure, prefixed
 * with the script line, and ends the run. Drained boxes are also kept aside for the next
 * ExpectBox. When a Step finds no command left, or its action fails, Finish writes the log to the
 * file the script named, if it named one.
 */
#include "fw/script/ScriptRunner.h"

#include <fstream>

namespace fw::script {

ScriptSession::ScriptSession(std::vector<Command> commands, ScriptTarget& target)
    : m_commands(std::move(commands)), m_target(target) {}

void ScriptSession::Collect() {
    for (std::string& e : m_target.TakeEvents())
        m_result.log.push_back(e);
    // Expectations are matched against the bare box text, so the copy kept for them goes without
    // the "box: " prefix of the log.
    for (std::string& b : m_target.TakeShownBoxes()) {
        m_result.log.push_back("box: " + b);
        m_boxesSinceExpect.push_back(b);
    }
}

void ScriptSession::Finish() {
    // Stepping again after the end must not write the file a second time.
    if (m_finished) return;
    m_finished = true;
    Collect();
    if (m_logPath.empty()) return;
    std::ofstream out(m_logPath, std::ios::binary | std::ios::trunc);
    for (const std::string& l : m_result.log)
        out << l << "\n";
}

bool ScriptSession::Step() {
    Collect();
    if (Finished()) {
        Finish();
        return false;
    }
    // m_next moves on before the action runs: an action that opens a modal dialog can lead the
    // message loop back into Step, which must then take the following command.
    const Command& c = m_commands[m_next++];
    ScriptTarget& t = m_target;
    std::string err;
    using K = Command::Kind;
    switch (c.kind) {
    case K::Menu:
        err = t.Menu(c.text);
        break;
    case K::CommandId:
        err = t.CommandId(static_cast<unsigned>(c.number));
        break;
    case K::Click:
        err = t.MouseAt(ScriptTarget::Mouse::Click, c.x, c.y, c.window);
        break;
    case K::DblClick:
        err = t.MouseAt(ScriptTarget::Mouse::DblClick, c.x, c.y, c.window);
        break;
    case K::RClick:
        err = t.MouseAt(ScriptTarget::Mouse::RClick, c.x, c.y, c.window);
        break;
    case K::Drag:
        err = t.Drag(c.x, c.y, c.x2, c.y2, c.window);
        break;
    case K::Key:
        err = t.Key(c.key);
        break;
    case K::Type:
        err = t.TypeText(c.text);
        break;
    case K::DlgSet:
        err = t.DlgSet(c.control, c.text);
        break;
    case K::DlgCheck:
        err = t.DlgCheck(c.control, c.number != 0);
        break;
    case K::DlgSelect:
        err = t.DlgSelect(c.control, c.text);
        break;
    case K::DlgPress:
        err = t.DlgPress(c.control);
        break;
    case K::AnswerFile:
        t.QueueFileAnswer(c.text);
        break;
    case K::AnswerBox:
        t.QueueBoxAnswer(c.text);
        break;
    case K::ExpectBox: {
        Collect();
        bool found = false;
        for (const std::string& b : m_boxesSinceExpect)
            if (b.find(c.text) != std::string::npos) found = true;
        // An expectation uses up all boxes so far, matched or not. After boxes "A" and "B",
        // expecting "B" passes, but expecting "A" next fails unless it is shown again.
        m_boxesSinceExpect.clear();
        if (!found) err = "no message box containing \"" + c.text + "\" was shown";
        break;
    }
    case K::Wait:
        t.Wait(c.number);
        break;
    case K::Idle:
        t.Idle();
        break;
    case K::Screenshot:
        err = t.Screenshot(c.text);
        break;
    case K::Log:
        m_logPath = c.text;
        break;
    case K::PointerDown:
        err = t.PointerAt(ScriptTarget::Pointer::Down, c.x, c.y, c.button, c.key);
        break;
    case K::PointerUp:
        err = t.PointerAt(ScriptTarget::Pointer::Up, c.x, c.y, c.button, c.key);
        break;
    case K::PointerMove:
        err = t.PointerAt(ScriptTarget::Pointer::Move, c.x, c.y, c.button, c.key);
        break;
    case K::KeyDown:
        err = t.KeyTransition(true, c.key);
        break;
    case K::KeyUp:
        err = t.KeyTransition(false, c.key);
        break;
    }
    if (!err.empty()) {
        m_result.exitCode = 1;
        m_result.failure = "line " + std::to_string(c.line) + ": " + err;
        m_result.log.push_back("FAILED " + m_result.failure);
        Finish();
        return false;
    }
    // This is true even after the last command; the caller has to step once more to get the log
    // written.
    return true;
}

RunResult RunScript(const std::vector<Command>& commands, ScriptTarget& target) {
    ScriptSession session(commands, target);
    while (session.Step()) {
    }
    return session.Result();
}

} // namespace fw::script
