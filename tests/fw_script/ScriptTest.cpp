/*
 * Checks the script language without opening any window. ParseScript turns text into commands that
 * keep their line numbers, or into an error and no commands; RunScript then hands commands in
 * order to a ScriptTarget. Some tests look at the parsed fields, while others run the commands on
 * a fake target that logs calls as text. A target reports failure as a message and success as an
 * empty string, and the runner puts the line number in front of the message.
 */
#include "fw/script/Script.h"
#include "fw/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <utility>

using namespace fw::script;

TEST(ScriptParse, EveryActionWithItsArguments) {
    // Both line ends occur here, CR LF on the first two lines and LF on the rest, and neither may
    // leave a trace in the arguments.
    ParseResult r = ParseScript("# a comment\r\n"
                                "menu File>Save As...\r\n"
                                "command 57603\n"
                                "click 10 20\n"
                                "dblclick 5 6 in Untitled1:2\n"
                                "drag 1 2 30 40\n"
                                "key Ctrl+Shift+S\n"
                                "type  two blanks kept\n"
                                "dlg-set 1001 R 12\n"
                                "dlg-check 1002 1\n"
                                "dlg-select 1003 BTWLPF\n"
                                "dlg-press OK\n"
                                "answer-file /tmp/a b.VL2\n"
                                "answer-box Yes\n"
                                "expect-box Save the schematic\n"
                                "wait 150\n"
                                "idle\n"
                                "screenshot out.png\n"
                                "log run.log\n");
    ASSERT_EQ(r.error, "");
    // Nineteen lines give eighteen commands, since the comment yields none; stopping on a mismatch
    // keeps the indexing below within bounds.
    ASSERT_EQ(r.commands.size(), 18u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].text, "File>Save As...");
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].number, 57603);
    EXPECT_EQ(c[2].x, 10);
    EXPECT_EQ(c[2].window, "");
    EXPECT_EQ(c[3].window, "Untitled1:2");
    EXPECT_EQ(c[4].x2, 30);
    EXPECT_EQ(c[4].y2, 40);
    EXPECT_TRUE(c[5].key.ctrl && c[5].key.shift && !c[5].key.alt);
    EXPECT_EQ(c[5].key.vk, unsigned('S'));
    // One blank ends the action's name, and the second belongs to the text.
    EXPECT_EQ(c[6].text, " two blanks kept");
    EXPECT_EQ(c[7].control, "1001");
    // The first word is the control and the rest of the line is the text, inner blanks included.
    EXPECT_EQ(c[7].text, "R 12");
    EXPECT_EQ(c[8].number, 1);
    EXPECT_EQ(c[11].text, "/tmp/a b.VL2");
    EXPECT_EQ(c[14].number, 150);
}

TEST(ScriptParse, MistakesAreRefusedWithTheirLine) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"jump 1 2", "line 1: unknown action 'jump'"},
        {"idle\nclick 10", "line 2: expected 2 whole-number coordinates"},
        {"click 1 2 at Foo", "line 1: expected 'in WINDOW TITLE' after the coordinates"},
        {"key Hyper+Q", "line 1: unknown key 'Hyper+Q'"},
        {"dlg-check 1002 2", "line 1: expected a control id and 0 or 1"},
        {"answer-box Maybe", "line 1: expected OK, Cancel, Yes or No"},
        {"command 0x10", "line 1: expected a command id from 1 to 65535"},
        {"wait -1", "line 1: expected milliseconds from 0 to 600000"},
    };
    for (const auto& t : cases) {
        ParseResult r = ParseScript(t.script);
        EXPECT_EQ(r.error, t.error) << t.script;
        // The second case has a good first line, yet no commands may come back at all, so a script
        // with a mistake is not run in part.
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptParse, KeyNames) {
    KeyStroke k;
    ASSERT_TRUE(ParseKeyStroke("F5", k));
    EXPECT_EQ(k.vk, 0x74u);
    ASSERT_TRUE(ParseKeyStroke("alt+delete", k));
    EXPECT_TRUE(k.alt);
    EXPECT_EQ(k.vk, 0x2Eu);
    // The first plus joins and the second is the key itself, 0xBB being the virtual key code of
    // the plus key.
    ASSERT_TRUE(ParseKeyStroke("Ctrl++", k));
    EXPECT_TRUE(k.ctrl);
    EXPECT_EQ(k.vk, 0xBBu);
    EXPECT_FALSE(ParseKeyStroke("F25", k));
}

namespace {
// Records the actions and shows a box when told to.
class FakeTarget : public ScriptTarget {
  public:
    // The calls in order, written before a call can fail, so a refused menu action is listed as
    // well.
    std::vector<std::string> done;
    std::vector<std::string> pendingBoxes;
    std::string failMenu;

    std::string Menu(const std::string& p) override {
        done.push_back("menu " + p);
        if (p == failMenu) return "no menu item " + p;
        // Queues the box that the expect-box tests search for; they give just a part of its text.
        if (p == "File>Save")
            pendingBoxes.push_back("Save the schematic before you see new result.  ");
        return "";
    }
    std::string CommandId(unsigned id) override {
        done.push_back("command " + std::to_string(id));
        return "";
    }
    std::string MouseAt(Mouse, int, int, const std::string&) override { return ""; }
    std::string Drag(int, int, int, int, const std::string&) override { return ""; }
    std::string Key(const KeyStroke&) override { return ""; }
    // The button is a number, 0 for left and 1 for right, and shift is written before ctrl
    // whatever the order in the script.
    std::string PointerAt(Pointer, int x, int y, int button, const KeyStroke& m) override {
        done.push_back("pointer " + std::to_string(x) + "," + std::to_string(y) + " b" +
                       std::to_string(button) + (m.shift ? " shift" : "") +
                       (m.ctrl ? " ctrl" : ""));
        return "";
    }
    std::string KeyTransition(bool down, const KeyStroke& k) override {
        done.push_back(std::string(down ? "down " : "up ") + std::to_string(k.vk) +
                       (k.alt ? " alt" : ""));
        return "";
    }
    std::string TypeText(const std::string&) override { return ""; }
    std::string DlgSet(const std::string&, const std::string&) override { return ""; }
    std::string DlgCheck(const std::string&, bool) override { return ""; }
    std::string DlgSelect(const std::string&, const std::string&) override { return ""; }
    std::string DlgPress(const std::string&) override { return ""; }
    void QueueFileAnswer(const std::string&) override {}
    void QueueBoxAnswer(const std::string&) override {}
    void Wait(long) override {}
    void Idle() override {}
    std::string Screenshot(const std::string&) override { return ""; }
    // Hands over the boxes and empties the list in one go, so a box can satisfy one expectation
    // but not a later one.
    std::vector<std::string> TakeShownBoxes() override { return std::exchange(pendingBoxes, {}); }
    std::vector<std::string> TakeEvents() override { return {}; }
};
} // namespace

TEST(ScriptRun, ExpectationsAreMetOnlyByBoxesShownSinceTheLastOne) {
    FakeTarget t;
    auto ok = ParseScript("menu File>Save\nexpect-box Save the schematic\n");
    EXPECT_EQ(RunScript(ok.commands, t).exitCode, 0);

    // The same expectation again, with no new box shown, fails and stops the run.
    auto again = ParseScript(
        "menu File>Save\nexpect-box before you see\nexpect-box before you see\ncommand 1\n");
    FakeTarget t2;
    RunResult r = RunScript(again.commands, t2);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.failure, "line 3: no message box containing \"before you see\" was shown");
    // Just the menu action reached the target: expectations are checked by the runner, and command
    // 1 comes after the failure.
    EXPECT_EQ(t2.done.size(), 1u);
}

TEST(ScriptRun, AFailedActionStopsWithItsLine) {
    FakeTarget t;
    t.failMenu = "Edit>Nothing";
    RunResult r = RunScript(ParseScript("command 2\nmenu Edit>Nothing\ncommand 3\n").commands, t);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.failure, "line 2: no menu item Edit>Nothing");
    EXPECT_EQ(t.done, (std::vector<std::string>{"command 2", "menu Edit>Nothing"}));
}

TEST(ScriptParse, RawPointerAndKeyActions) {
    ParseResult r = ParseScript("pointer-down 120 7\n"
                                "pointer-move 3 400 Shift+Ctrl\n"
                                "pointer-up 3 400 right shift\n"
                                "key-down Alt+F4\n"
                                "key-up Alt\n");
    ASSERT_EQ(r.error, "");
    FakeTarget t;
    EXPECT_EQ(RunScript(r.commands, t).exitCode, 0);
    // Alt held with F4 is a modifier, giving code 115 (F4) and alt; Alt alone is the key itself,
    // code 18 with no modifier.
    EXPECT_EQ(t.done,
              (std::vector<std::string>{"pointer 120,7 b0", "pointer 3,400 b0 shift ctrl",
                                        "pointer 3,400 b1 shift", "down 115 alt", "up 18"}));

    EXPECT_EQ(ParseScript("pointer-down 1").error,
              "line 1: expected two whole-number screen coordinates");
    // An unknown word after the coordinates is reported in capitals, while the unknown key name
    // below keeps its case.
    EXPECT_EQ(ParseScript("pointer-up 1 2 sideways").error,
              "line 1: unknown button or modifier 'SIDEWAYS'");
    EXPECT_EQ(ParseScript("key-down Hyper").error, "line 1: unknown key 'Hyper'");
}
