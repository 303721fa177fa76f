#include "fw/script/ScriptRunner.h"

#include <fstream>

namespace fw::script {

RunResult RunScript(const std::vector<Command>& commands, ScriptTarget& target) {
    RunResult r;
    std::string logPath;
    std::vector<std::string> boxesSinceExpect;

    auto flushLog = [&] {
        if (logPath.empty()) return;
        std::ofstream out(logPath, std::ios::binary | std::ios::trunc);
        for (const std::string& l : r.log) out << l << "\n";
    };
    auto collect = [&] {
        for (std::string& e : target.TakeEvents()) r.log.push_back(e);
        for (std::string& b : target.TakeShownBoxes()) {
            r.log.push_back("box: " + b);
            boxesSinceExpect.push_back(b);
        }
    };

    for (const Command& c : commands) {
        std::string err;
        using K = Command::Kind;
        switch (c.kind) {
        case K::Menu: err = target.Menu(c.text); break;
        case K::CommandId: err = target.CommandId(static_cast<unsigned>(c.number)); break;
        case K::Click: err = target.MouseAt(ScriptTarget::Mouse::Click, c.x, c.y, c.window); break;
        case K::DblClick: err = target.MouseAt(ScriptTarget::Mouse::DblClick, c.x, c.y, c.window); break;
        case K::RClick: err = target.MouseAt(ScriptTarget::Mouse::RClick, c.x, c.y, c.window); break;
        case K::Drag: err = target.Drag(c.x, c.y, c.x2, c.y2, c.window); break;
        case K::Key: err = target.Key(c.key); break;
        case K::Type: err = target.TypeText(c.text); break;
        case K::DlgSet: err = target.DlgSet(c.control, c.text); break;
        case K::DlgCheck: err = target.DlgCheck(c.control, c.number != 0); break;
        case K::DlgSelect: err = target.DlgSelect(c.control, c.text); break;
        case K::DlgPress: err = target.DlgPress(c.control); break;
        case K::AnswerFile: target.QueueFileAnswer(c.text); break;
        case K::AnswerBox: target.QueueBoxAnswer(c.text); break;
        case K::ExpectBox: {
            collect();
            bool found = false;
            for (const std::string& b : boxesSinceExpect)
                if (b.find(c.text) != std::string::npos) found = true;
            boxesSinceExpect.clear();
            if (!found) err = "no message box containing \"" + c.text + "\" was shown";
            break;
        }
        case K::Wait: target.Wait(c.number); break;
        case K::Idle: target.Idle(); break;
        case K::Screenshot: err = target.Screenshot(c.text); break;
        case K::Log: logPath = c.text; break;
        }
        collect();
        if (!err.empty()) {
            r.exitCode = 1;
            r.failure = "line " + std::to_string(c.line) + ": " + err;
            r.log.push_back("FAILED " + r.failure);
            break;
        }
    }
    flushLog();
    return r;
}

}  // namespace fw::script
