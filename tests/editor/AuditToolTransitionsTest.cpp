// The tools' state machine as one table: from a new schematic, a sequence of
// mouse and key events with a tool, and what it leaves: the committed
// objects, the floating ones, the edit state and the tool.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor/PelkView.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "tests/support/ViewFixture.h"

namespace automation = fw::automation;

namespace {

// One step of a scripted input sequence, carried out by Play. Points are given in sheet units, so
// a script does not depend on where the view stands on the screen; Key reuses x for the virtual
// key code, and Rotate uses neither number.
struct Event {
    enum Kind { Down, Move, Up, Click, Key, Rotate } kind;
    int x = 0, y = 0; // sheet units; the key for Key
};
// The one-letter builders keep the event lists short enough to read as a gesture. A D leaves the
// button held, so a sequence needs a later U before it ends; the table test checks that the button
// is up at the end.
Event D(int x, int y) {
    return {Event::Down, x, y};
}
Event M(int x, int y) {
    return {Event::Move, x, y};
}
Event U(int x, int y) {
    return {Event::Up, x, y};
}
// A press and release at one point, preceded by a clock step of its own, so two C events in a row
// count as two single clicks.
Event C(int x, int y) {
    return {Event::Click, x, y};
}
// The key code travels as an int in x and is cast back to UINT when Play sends it.
Event K(UINT vk) {
    return {Event::Key, static_cast<int>(vk), 0};
}
Event R() {
    return {Event::Rotate, 0, 0};
}

// The answer of the Tag, Label or Comment dialog.
struct TextAnswer {
    // Cancel is the default, so a case that names no dialog answer behaves as if the user
    // dismissed the dialog. The cancelled tag case relies on this.
    int answer = IDCANCEL;
    const char* text = "";
    int style = 0;
};

// One row of the transition table: the script to play and the full state expected after its last
// event. Objects are given as the text that Describe makes, compared exactly and in order, so an
// extra, missing or swapped object fails the case.
struct Case {
    const char* what;
    std::vector<Event> events;
    std::vector<std::string> committed;
    std::vector<std::string> floating;
    // The raw value of the document's m_nEditState. In this table it is 0 exactly when nothing
    // floats.
    int editState;
    UINT tool;
    TextAnswer dialog = {};
};

// Googletest finds this overload through the namespace of Case and prints the description when a
// case fails. Without it the failure would show only a dump of the bytes, and the test names carry
// just an index.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Turns an object into one comparable line: kind, position, then the end point, style and text
// where the kind has them. A tag at (300, 300) with style 1 and text IN becomes "tag 300,300 style
// 1 IN".
std::string Describe(CPelkObj* o) {
    std::ostringstream s;
    // Indexed directly by GetType(), so the names must stay in the order of the type values, and a
    // type above 9 needs a new name here first.
    static const char* const kKinds[] = {"?",   "junction", "entry", "wire", "label",
                                         "tag", "comment",  "part",  "bus",  "dash"};
    s << kKinds[o->GetType()] << " " << o->m_x << "," << o->m_y;
    if (auto* l = dynamic_cast<CPelkLine*>(o)) s << " " << l->m_x2 << "," << l->m_y2;
    // Style is printed for these three kinds only; a label's style is left out, so no case can
    // check it.
    if (o->GetType() == kPelkTypeEntry || o->GetType() == kPelkTypeTag ||
        o->GetType() == kPelkTypeComment)
        s << " style " << o->m_nStyle;
    if (auto* t = dynamic_cast<CPelkTag*>(o)) s << " " << t->m_pszText.GetString();
    if (auto* t = dynamic_cast<CPelkLabel*>(o)) s << " " << t->m_pszText.GetString();
    if (auto* t = dynamic_cast<CPelkComment*>(o)) s << " " << t->m_pszText.GetString();
    return s.str();
}

// The view whose Tag, Label and Comment dialogs give the answer in dialog.
class AuditTools : public testkit::ViewFixture {
  protected:
    // The callback replaces the real text dialog. It captures the fixture and reads the dialog
    // member when it is called, so a test may set its answer after the view is built. Text and
    // style are filled in even for Cancel; the return value tells the view which it was.
    void PrepareEnv(PelkViewEnv& env) override {
        env.textDialog = [this](CPelkView*, UINT, PelkTextDialogResult& r) {
            r.text = dialog.text;
            r.style = dialog.style;
            return dialog.answer;
        };
    }
    // Sends one event through the simulated host and then lets the program go idle, so the next
    // event meets a settled state. Down and Click also move the clock on by a second; Move, Up,
    // Key and Rotate do not, which lets a test measure a timer across moves.
    void Play(const Event& e) {
        const CPoint s = Screen({e.x, e.y});
        switch (e.kind) {
        case Event::Down:
            automation::AdvanceClock(1000); // never a double click by accident
            host.MouseMove(s.x, s.y);
            host.MouseDown(s.x, s.y);
            break;
        case Event::Move:
            host.MouseMove(s.x, s.y);
            break;
        // Releasing without the move first would end the gesture at the last pointer position
        // instead of the event's point.
        case Event::Up: // the hand reaches the point, then lets go
            host.MouseMove(s.x, s.y);
            host.MouseUp(s.x, s.y);
            break;
        case Event::Click:
            automation::AdvanceClock(1000);
            host.MouseMove(s.x, s.y);
            host.MouseDown(s.x, s.y);
            host.MouseUp(s.x, s.y);
            break;
        case Event::Key:
            host.KeyDown(static_cast<UINT>(e.x), 0);
            host.KeyUp(static_cast<UINT>(e.x), 0);
            break;
        case Event::Rotate:
            // Rotation goes in as a command, not as a key press, so it does not depend on the
            // keyboard mapping.
            automation::Command(ID_EDIT_ROTATE);
            break;
        }
        automation::RunUntilIdle();
    }
    std::vector<std::string> Committed() {
        std::vector<std::string> out;
        // The bound is inclusive: level 0 exists besides the counted undo levels, so with a count
        // of 0 one list is still read. Results come out level by level, and expected lists must
        // follow that order.
        for (int i = 0; i <= doc->GetUndoCount(); ++i)
            for (CPelkObj* o : *doc->GetLevelList(i))
                if (!(o->m_nFlags & kPelkDeleted)) out.push_back(Describe(o));
        return out;
    }
    // Lists the objects of the edit in progress. In the table, a wire taken by the Selector
    // appears here and no longer among the committed ones until the edit ends.
    std::vector<std::string> Floating() {
        std::vector<std::string> out;
        for (CPelkObj* o : doc->GetFloatingList())
            out.push_back(Describe(o));
        return out;
    }

    TextAnswer dialog;
};

// Adds the table parameter to the shared fixture, so that AuditTools itself stays usable for the
// plain timer test below.
class AuditToolTransitions : public AuditTools, public ::testing::WithParamInterface<Case> {};

TEST_P(AuditToolTransitions, EventsLeaveTheirObjects) {
    const Case& c = GetParam();
    // Set before the first event, since the dialog opens while an event is being played.
    dialog = c.dialog;
    for (const Event& e : c.events)
        Play(e);
    EXPECT_EQ(Committed(), c.committed);
    EXPECT_EQ(Floating(), c.floating);
    EXPECT_EQ(doc->m_nEditState, c.editState);
    EXPECT_EQ(view->GetTool(), c.tool);
    EXPECT_FALSE(view->m_bButtonDown);
}

// While a selection is moved only its frame follows the pointer; the red
// image comes back 150 ms after the last move (timer 1), and every move
// starts the wait again.
TEST_F(AuditTools, TheSelectionImageReturns150MsAfterTheLastMove) {
    // Draws a wire from (100, 100) to (200, 100), switches to the Selector and takes the wire with
    // a click one unit below it. The checks that follow make sure the selection and its image are
    // in place before the drag.
    for (const Event& e : {K('W'), D(100, 100), M(150, 100), U(200, 100), K('S'), C(150, 101)})
        Play(e);
    ASSERT_EQ(doc->m_nEditState, 6);
    ASSERT_TRUE(view->m_bSelectionShown);
    // The press moves the clock on by a second, but before the first move, so it takes no part in
    // the measured wait.
    Play(D(150, 100));
    Play(M(160, 110));
    EXPECT_TRUE(view->m_bRedrawPending);
    EXPECT_FALSE(view->m_bSelectionShown) << "only the frame follows";
    EXPECT_TRUE(view->m_bFrameShown);
    automation::AdvanceClock(100);
    Play(M(170, 120)); // 100 ms later: the wait starts again
    // By now 249 ms have passed since the first move but only 149 since the second. An image still
    // hidden shows that the second move restarted the wait; one more millisecond completes it.
    automation::AdvanceClock(149);
    EXPECT_FALSE(view->m_bSelectionShown);
    automation::AdvanceClock(1);
    EXPECT_TRUE(view->m_bSelectionShown) << "150 ms after the last move";
    EXPECT_FALSE(view->m_bRedrawPending);
    Play(U(170, 120));
    EXPECT_TRUE(view->m_bSelectionShown);
    // The drag from (150, 100) to (170, 120) shifts both ends by (20, 20), and the wire still
    // floats because nothing has ended the edit.
    EXPECT_EQ(Floating(), std::vector<std::string>{"wire 120,120 220,120"});
}

// Shared by the cases that confirm the tag dialog; its style 1 is the "style 1" in their expected
// text.
const TextAnswer kTagIn{IDOK, "IN", 1};

// Points land on the nearest multiple of 10, which the cases use on purpose: a broken line
// released at (231, 238) ends at (230, 240), while one released at (202, 198) is back at its start
// (200, 200) and leaves nothing. In the last case a drag by (20, 21) moves the wire by (20, 20).
// The generator at the end names tests by index because googletest allows no spaces or punctuation
// in names; inserting a case therefore renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, AuditToolTransitions,
    ::testing::Values(Case{"bus, vertical leg first",
                           {K('B'), D(100, 100), M(100, 130), M(160, 130), U(160, 130)},
                           {"bus 100,100 100,130", "bus 100,130 160,130"},
                           {},
                           0,
                           ID_TOOL_BUS},
                      Case{"broken line: one slanted piece to the snapped end",
                           {K('D'), D(200, 200), M(215, 230), U(231, 238)},
                           {"dash 200,200 230,240"},
                           {},
                           0,
                           ID_TOOL_DASH},
                      Case{"broken line back to its start: nothing",
                           {K('D'), D(200, 200), M(240, 200), U(202, 198)},
                           {},
                           {},
                           0,
                           ID_TOOL_DASH},
                      Case{"junction on the snapped point",
                           {K('J'), C(203, 198)},
                           {"junction 200,200"},
                           {},
                           0,
                           ID_TOOL_JUNCTION},
                      Case{"junction within 10 of the top edge: ignored",
                           {K('J'), C(300, 6)},
                           {},
                           {},
                           0,
                           ID_TOOL_JUNCTION},
                      Case{"bus entry",
                           {K('N'), C(393, 158)},
                           {"entry 390,160 style 0"},
                           {},
                           0,
                           ID_TOOL_BUS_ENTRY},
                      Case{"bus entry turned",
                           {K('N'), R(), C(411, 207)},
                           {"entry 410,210 style 1"},
                           {},
                           0,
                           ID_TOOL_BUS_ENTRY_MIRRORED},
                      Case{"wire entry turned twice is plain again",
                           {K('E'), R(), R(), C(390, 250)},
                           {"entry 390,250 style 2"},
                           {},
                           0,
                           ID_TOOL_WIRE_ENTRY},
                      Case{"wire entry turned",
                           {K('E'), R(), C(410, 280)},
                           {"entry 410,280 style 3"},
                           {},
                           0,
                           ID_TOOL_WIRE_ENTRY_MIRRORED},
                      Case{"tag floats as the new selection",
                           {K('T'), C(303, 297)},
                           {},
                           {"tag 300,300 style 1 IN"},
                           10 | 16,
                           ID_TOOL_TAG,
                           kTagIn},
                      Case{"the click that ends the tag's edit places no second tag",
                           {K('T'), C(303, 297), C(500, 500)},
                           {"tag 300,300 style 1 IN"},
                           {},
                           0,
                           ID_TOOL_TAG,
                           kTagIn},
                      Case{"a tool change commits the floating tag",
                           {K('T'), C(303, 297), K('W')},
                           {"tag 300,300 style 1 IN"},
                           {},
                           0,
                           ID_TOOL_WIRE,
                           kTagIn},
                      Case{"cancelled tag dialog: back to the Selector",
                           {K('T'), C(300, 300)},
                           {},
                           {},
                           0,
                           ID_TOOL_SELECTOR},
                      Case{"label confirmed empty: nothing, the tool stays",
                           {K('L'), C(300, 300)},
                           {},
                           {},
                           0,
                           ID_TOOL_LABEL,
                           {IDOK, "", 0}},
                      Case{"comment with the switch off gets the comment font (style 1)",
                           {K('C'), C(300, 300), K('S')},
                           {"comment 300,300 style 1 note"},
                           {},
                           0,
                           ID_TOOL_SELECTOR,
                           {IDOK, "note", 0}},
                      Case{"comment with the switch on keeps the built-in font (style 0)",
                           {K('C'), C(300, 300), K('S')},
                           {"comment 300,300 style 0 note"},
                           {},
                           0,
                           ID_TOOL_SELECTOR,
                           {IDOK, "note", 1}},
                      Case{"Selector click takes one wire (state 6)",
                           {K('W'), D(100, 100), M(150, 100), U(200, 100), K('S'), C(150, 101)},
                           {},
                           {"wire 100,100 200,100"},
                           6,
                           ID_TOOL_SELECTOR},
                      Case{"a click on nothing ends the selection unchanged",
                           {K('W'), D(100, 100), M(150, 100), U(200, 100), K('S'), C(150, 101),
                            C(400, 400)},
                           {"wire 100,100 200,100"},
                           {},
                           0,
                           ID_TOOL_SELECTOR},
                      Case{"Selector area around two wires (state 5)",
                           {K('W'), D(100, 100), M(150, 100), U(200, 100), D(100, 130), M(150, 130),
                            U(200, 130), K('S'), D(90, 90), M(150, 120), U(210, 140)},
                           {},
                           {"wire 100,100 200,100", "wire 100,130 200,130"},
                           5,
                           ID_TOOL_SELECTOR},
                      Case{"moving a taken wire marks the edit changed; the next click commits it",
                           {K('W'), D(100, 100), M(150, 100), U(200, 100), K('S'), C(150, 101),
                            D(150, 100), M(160, 110), M(170, 121), U(170, 121), C(400, 400)},
                           {"wire 120,120 220,120"},
                           {},
                           0,
                           ID_TOOL_SELECTOR}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

} // namespace
