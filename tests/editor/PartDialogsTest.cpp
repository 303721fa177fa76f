// The part selection dialog (through the Parts tool and on its own), its
// preview, and the library settings dialog with the INI list it writes.
#include <gtest/gtest.h>

#include "editor/PartDialogs.h"
#include "fw/core/profile.h"
#include "res/resource.h"
#include "schematic/PelkObjects.h"
#include "tests/editor/PartTestSupport.h"

namespace {

using namespace part_test;
namespace automation = fw::automation;

// Runs the part selection dialog, its preview and the library settings dialog on a headless host
// and checks what they show, return and store. A test writes its libraries or INI list first, then
// sets a hook with OnDialog, then opens the dialog. DoModal and the tool command return only once
// the dialog has closed, so the hook works the controls and copies their state into locals, which
// are checked afterwards. Controls are named by number, and the same number can mean different
// controls in the two dialogs: 1006 is the name field in one and the path list in the other.
CListBox* ListOf(CDialog& d, int id) {
    return dynamic_cast<CListBox*>(d.GetDlgItem(id));
}

// A null list, which ListOf gives for a missing control or one of another class, yields an empty
// vector instead of a crash.
std::vector<std::string> Items(CListBox* list) {
    std::vector<std::string> out;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString s;
        list->GetText(i, s);
        out.emplace_back(s);
    }
    return out;
}

std::string Text(CWnd& d, int id) {
    CString s;
    d.GetDlgItemText(id, s);
    return std::string(s);
}

class SelPartTest : public ViewFixture {
  protected:
    // Needs the OnDialog hook in place beforehand: the command opens the dialog inside
    // SendMessage, and the hook must choose a part and close it before the mouse events can place
    // anything.
    void PlaceWithTool() {
        InstallPartDialogs(ThePelkViewEnv());
        view->SendMessage(WM_COMMAND, ID_TOOL_PARTS);
        CPoint p(303, 297);
        // The host's mouse calls take screen coordinates, so the client point is converted first.
        view->ClientToScreen(&p);
        automation::AdvanceClock(1000);
        host.MouseMove(p.x, p.y);
        host.MouseDown(p.x, p.y);
        host.MouseUp(p.x, p.y);
        automation::RunUntilIdle();
    }
    CPelkPart* Floating() {
        auto& list = doc->GetFloatingList();
        // Null for no object, for several, or for one that is not a part, so a test's single null
        // check covers all three.
        return list.size() == 1 ? dynamic_cast<CPelkPart*>(list[0]) : nullptr;
    }
};

TEST_F(SelPartTest, PartsToolOpensTheDialogAndATypedLowerCaseNameIsPlaced) {
    LoadLibraries({{"basic.zpt", kSig + Comp("SIGGEN") + Comp("ADDER", 3, 6, 4)},
                   {"filters.zpt", kSig + Comp("BTWLPF", 2)}});
    std::vector<std::string> libs, parts;
    std::string shownName;
    OnDialog([&](CDialog& d) {
        libs = Items(ListOf(d, 1004));
        parts = Items(ListOf(d, 1007));
        shownName = Text(d, 1006);
        // The name goes in as text, without touching the part list, so the lookup on OK has to
        // find the entry by itself.
        fw::DlgSetText(&d, "1006", "adder");
        fw::DlgPress(&d, "OK");
    });
    PlaceWithTool();
    EXPECT_EQ(libs, (std::vector<std::string>{"basic", "filters"}));
    // Entries keep the order of the library text; a sorted list would put ADDER first.
    EXPECT_EQ(parts, (std::vector<std::string>{"SIGGEN", "ADDER"}));
    EXPECT_EQ(shownName, "SIGGEN") << "the library's last chosen entry, 0 at first";
    CPelkPart* part = Floating();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->m_pszPartName, "ADDER");
    // A typed name also updates the library's last choice: ADDER is entry 1 of slot 0.
    EXPECT_EQ(ThePartLibraries().GetSlot(0)->m_nLastChosen, 1);
    EXPECT_TRUE(boxes.empty());
}

// A name in two libraries is placed from the first, and quietly.
TEST_F(SelPartTest, ExactNameFirstAndANameInTwoLibrariesFromTheFirst) {
    // Pin counts tell the entries apart. "Adder" matches nothing exactly, so ADDER with 3 pins
    // comes from the second library; "nand" becomes NAND, which both have, and 2 pins show that
    // the first one won.
    LoadLibraries({{"first.zpt", kSig + Comp("adder", 1) + Comp("NAND", 2)},
                   {"second.zpt", kSig + Comp("ADDER", 3) + Comp("NAND", 3)}});
    struct Case {
        const char* typed;
        const char* placed;
        int pins;
    } cases[] = {
        {"adder", "adder", 1}, // the exact text wins over upper case
        {"Adder", "ADDER", 3}, // no exact entry: the upper-case one
        {"nand", "NAND", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case so that the check below sees only this case's messages.
        boxes.clear();
        OnDialog([&](CDialog& d) {
            fw::DlgSetText(&d, "1006", c.typed);
            fw::DlgPress(&d, "OK");
        });
        PlaceWithTool();
        CPelkPart* part = Floating();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->m_pszPartName, c.placed);
        EXPECT_EQ(part->GetPinCount(), c.pins);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        view->SendMessage(WM_COMMAND, ID_TOOL_SELECTOR); // ends the floating edit
        automation::RunUntilIdle();
    }
}

TEST_F(SelPartTest, EmptyLibraryAndASlotBeyondTheLoadedOnes) {
    LoadLibraries({{"a.zpt", kSig + Comp("ADDER")}, {"empty.zpt", kSig}});
    struct Case {
        int slot;
        int shownLib;
        std::vector<std::string> parts;
        std::string name;
        bool previewShows;
    } cases[] = {
        {1, 1, {}, "", false},            // no entries: empty list, empty name, no preview
        {3, 0, {"ADDER"}, "ADDER", true}, // slot 3 of two: the first library
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        CSelPart dlg(view);
        dlg.m_nCurrentLib = c.slot;
        // -2 is neither an index nor the -1 of an empty selection, so the check fails if the hook
        // did not run.
        int sel = -2;
        std::vector<std::string> parts;
        std::string name;
        bool shows = true;
        OnDialog([&](CDialog& d) {
            sel = ListOf(d, 1004)->GetCurSel();
            parts = Items(ListOf(d, 1007));
            name = Text(d, 1006);
            // The preview belongs to CSelPart, so it is reached through dlg and not through the
            // CDialog reference; it is read before Cancel, while the dialog is still open.
            shows = dlg.m_pPreview && dlg.m_pPreview->GetPart();
            fw::DlgPress(&d, "Cancel");
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(sel, c.shownLib);
        // The corrected slot stays in the member even after Cancel: 3 has become 0.
        EXPECT_EQ(dlg.m_nCurrentLib, c.shownLib);
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(shows, c.previewShows);
    }
}

TEST_F(SelPartTest, ChoosingInTheListsAndDoubleClickFillTheNameAndPlace) {
    LoadLibraries({{"a.zpt", kSig + Comp("ADDER") + Comp("SUBTR")},
                   {"b.zpt", kSig + Comp("DELAY") + Comp("QTZ") + Comp("DECIM")}});
    ThePartLibraries().GetSlot(1)->m_nLastChosen = 7; // beyond its entries
    CSelPart dlg(view);
    std::string afterLib, afterPart;
    OnDialog([&](CDialog& d) {
        fw::DlgSelect(&d, "1004", "b");
        afterLib = Text(d, 1006);
        fw::DlgSelect(&d, "1007", "QTZ");
        afterPart = Text(d, 1006);
        // A double click on the part list acts as OK.
        CListBox* parts = ListOf(d, 1007);
        CRect item;
        // Entry 1 is QTZ. The rectangle is relative to the list box, which is also the window
        // given to DoubleClick.
        parts->GetItemRect(1, &item);
        automation::DoubleClick(parts, item.CenterPoint());
    });
    // The hook presses no button, so IDOK can only come from the double click.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(afterLib, "DELAY") << "a last choice beyond the list falls back to 0";
    EXPECT_EQ(afterPart, "QTZ");
    EXPECT_EQ(dlg.m_nCurrentLib, 1);
    // The choice replaces the out-of-range 7 set above.
    EXPECT_EQ(ThePartLibraries().GetSlot(1)->m_nLastChosen, 1);
    EXPECT_EQ(dlg.m_strName, "QTZ");
}

TEST_F(SelPartTest, PreviewWidensTheDialogAndScrollsAPartOfFiveByThree) {
    LoadLibraries({{"a.zpt", kSig + Comp("BLOCK", 1, 5, 3)}});
    CSelPart dlg(view);
    CRect before, client, preview;
    OnDialog([&](CDialog& d) {
        ASSERT_NE(dlg.m_pPreview, nullptr);
        dlg.m_pPreview->GetWindowRect(&preview);
        // GetWindowRect gives screen coordinates; they are made relative to the dialog's client
        // area to compare with its size.
        d.ScreenToClient(&preview);
        d.GetClientRect(&client);
        fw::DlgPress(&d, "Cancel");
    });
    dlg.DoModal();
    // The client height ch sets the whole layout. With a widened client of 500 x 200, the preview
    // starts at 300, is 194 wide and 188 high, and so leaves 6 pixels above, below and to its
    // right.
    const int ch = client.Height();
    EXPECT_EQ(preview.top, 6);
    EXPECT_EQ(preview.Height(), ch - 12);
    EXPECT_EQ(preview.Width(), ch - 6);
    EXPECT_EQ(preview.left, client.Width() - ch) << "at the former client width";
}

class PreviewTest : public ViewFixture {
  protected:
    // A preview of the given outer size as a child of the frame.
    void Make(int cx, int cy) {
        // Static, because the window class goes on using the brush after Make returns. Its black
        // background is what lets the drawing test read a zero pixel as nothing drawn.
        static CBrush black(RGB(0, 0, 0));
        // A further call in the same test destroys the preview before it.
        pv = std::make_unique<CPreview>();
        ASSERT_TRUE(pv->CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, &black),
                                 "Preview", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                 CRect(10, 10, 10 + cx, 10 + cy), frame, 1016));
    }
    // Declared before pv and therefore destroyed after it, so the entry given to SetPart outlives
    // the preview.
    CPartLib lib;
    std::unique_ptr<CPreview> pv;
};

TEST_F(PreviewTest, ScrollRangesAreTheBodyPlusFortyOnEachSideLessTheClientSize) {
    ASSERT_EQ(lib.ReadTextImage(kSig + Comp("BLOCK", 1, 5, 3)), 1);
    for (CSize outer : {CSize(100, 80), CSize(60, 40), CSize(300, 300)}) {
        Make(outer.cx, outer.cy);
        pv->SetPart(lib.GetEntry(0));
        CRect rc;
        // Taken after SetPart, so that the size belongs to the same state as the ranges.
        pv->GetClientRect(&rc);
        int lo = -1, hiH = -1, hiV = -1;
        pv->GetScrollRange(SB_HORZ, &lo, &hiH);
        EXPECT_EQ(lo, 0);
        pv->GetScrollRange(SB_VERT, &lo, &hiV);
        // A unit is 10 pixels: 5 wide gives 50 + 2 * 40 = 130, and 3 high gives 30 + 80 = 110. A
        // client 283 wide holds it all, so its range is 0.
        EXPECT_EQ(hiH, std::max(0, 130 - rc.Width())) << rc.Width();
        EXPECT_EQ(hiV, std::max(0, 110 - rc.Height())) << rc.Height();
    }
}

TEST_F(PreviewTest, ScrollStepsClampToTheRange) {
    ASSERT_EQ(lib.ReadTextImage(kSig + Comp("BLOCK", 1, 5, 3)), 1);
    Make(60, 60);
    pv->SetPart(lib.GetEntry(0));
    int lo, hi;
    pv->GetScrollRange(SB_HORZ, &lo, &hi);
    // The second step goes from 10 to 60 only if the range reaches past 50; a smaller one would
    // not show the page step of 50.
    ASSERT_GT(hi, 50);
    struct Step {
        UINT code;
        UINT pos;
        // -11 stands for ten before the range's end. The steps build on each other: with an end of
        // 90 the positions are 10, 60, 90, 80, 5, 0, 0, and the last step shows that thumb
        // tracking alone does not scroll.
        int expect; // position afterwards, or -1: the range's end
    } steps[] = {{SB_LINEDOWN, 0, 10}, {SB_PAGEDOWN, 0, 60},     {SB_PAGEDOWN, 0, -1},
                 {SB_LINEUP, 0, -11},  {SB_THUMBPOSITION, 5, 5}, {SB_PAGEUP, 0, 0},
                 {SB_LINEUP, 0, 0},    {SB_THUMBTRACK, 40, 0}};
    for (const Step& s : steps) {
        // A scroll message carries the code in the low word and the thumb position in the high
        // word.
        pv->SendMessage(WM_HSCROLL, MAKELONG(static_cast<WORD>(s.code), static_cast<WORD>(s.pos)));
        int want = s.expect == -1 ? hi : s.expect == -11 ? hi - 10 : s.expect;
        want = std::min(want, hi);
        EXPECT_EQ(pv->GetScrollPos(SB_HORZ), want) << "code " << s.code;
    }
}

TEST_F(PreviewTest, ThePartIsDrawnFortyPixelsIn) {
    ASSERT_EQ(lib.ReadTextImage(kSig + Comp("BLOCK", 1, 5, 3)), 1);
    Make(200, 200);
    pv->SetPart(lib.GetEntry(0));
    // Lets the pending paint reach the screen before its pixels are read.
    automation::RunUntilIdle();
    CPoint origin(0, 0);
    pv->ClientToScreen(&origin);
    const fw::Surface& sc = automation::Screen();
    // The mask drops the top byte, leaving only the colour to compare with black.
    auto pixel = [&](int x, int y) { return sc.Row(origin.y + y)[origin.x + x] & 0xFFFFFF; };
    // The frame of the body (parts frames on): its left edge at x = 40, its
    // top at y = 40; nothing left of the pin's end.
    EXPECT_NE(pixel(40, 55), 0u);
    EXPECT_NE(pixel(65, 40), 0u);
    EXPECT_EQ(pixel(20, 55), 0u);
    // The body covers about x 40 to 90 and y 40 to 70, so this point lies well outside it.
    EXPECT_EQ(pixel(120, 120), 0u);
    pv->SetPart(nullptr);
    automation::RunUntilIdle();
    EXPECT_EQ(pixel(40, 55), 0u) << "nothing shown without an entry";
}

class SetLibTest : public ViewFixture {
  protected:
    // An INI listing the paths p0, p1, ... (files that exist).
    std::vector<std::string> WriteList(int n) {
        std::vector<std::string> paths;
        std::string text = "[Library]\r\n";
        for (int k = 0; k < n; ++k) {
            // The content is no real library; these tests look only at the paths in the list.
            paths.push_back(Write("lib" + std::to_string(k) + ".lib", "x"));
            text += "LIB" + std::to_string(k) + "=" + paths.back() + "\r\n";
        }
        Write("VELMORA.INI", text);
        return paths;
    }
    bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Runs the dialog, presses Add (the file dialog takes the queued answer)
    // and cancels; gives the list as Add left it.
    std::vector<std::string> ListAfterAdd() {
        std::vector<std::string> items;
        CSetLib dlg(view, ini.c_str());
        OnDialog([&](CDialog& d) {
            // The hook also runs for the file dialog that Add opens, nested inside the press
            // below. Returning leaves that dialog to the queued answer, which the caller must have
            // queued beforehand.
            if (dynamic_cast<CFileDialog*>(&d)) return;
            fw::DlgPress(&d, "1009");
            items = Items(ListOf(d, 1006));
            fw::DlgPress(&d, "Cancel");
        });
        dlg.DoModal();
        return items;
    }
};

TEST_F(SetLibTest, AddTakesTheSixteenthFileThenDisablesItselfAndWithSixteenDoesNothing) {
    WriteList(15);
    const std::string extra = Write("extra.zpt", "x");
    fw::QueueFileDialogAnswer("\"" + extra + "\"");
    CSetLib dlg(view, ini.c_str());
    int before = 0, after = 0;
    bool addBefore = false, addAfter = true;
    OnDialog([&](CDialog& d) {
        if (dynamic_cast<CFileDialog*>(&d)) return;
        before = ListOf(d, 1006)->GetCount();
        addBefore = Enabled(d, 1009);
        fw::DlgPress(&d, "1009");
        after = ListOf(d, 1006)->GetCount();
        addAfter = Enabled(d, 1009);
        // With sixteen a press (were it possible) opens no file dialog.
        fw::QueueFileDialogAnswer("\"" + extra + "\"");
        // Sent straight to the dialog, since the button is disabled by now; the handler itself
        // must refuse a seventeenth entry.
        d.SendMessage(WM_COMMAND, MAKELONG(1009, BN_CLICKED));
        fw::DlgPress(&d, "Cancel");
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(before, 15);
    EXPECT_TRUE(addBefore);
    EXPECT_EQ(after, 16);
    EXPECT_FALSE(addAfter);
    // The answer queued second is still waiting, which shows that no file dialog took it.
    EXPECT_EQ(fw::QueuedFileDialogAnswers(), 1u) << "the second Add showed no file dialog";
    std::vector<fw::FileDialogRecord> log = fw::TakeFileDialogLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].title, "新規に登録するﾗｲﾌﾞﾗﾘの選択");
}

TEST_F(SetLibTest, ThreeChosenFilesGoInAtTheSelectionEachAboveTheLast) {
    std::vector<std::string> p = WriteList(4);
    const std::string x = Write("x.lib", "x"), y = Write("y.LIB", "x"), z = Write("z.zpt", "x");
    fw::QueueFileDialogAnswer("\"" + x + "\" \"" + y + "\" \"" + z + "\"");
    CSetLib dlg(view, ini.c_str());
    std::vector<std::string> items;
    int sel = -1;
    OnDialog([&](CDialog& d) {
        if (dynamic_cast<CFileDialog*>(&d)) return;
        fw::DlgSelect(&d, "1006", "#2");
        fw::DlgPress(&d, "1009");
        items = Items(ListOf(d, 1006));
        sel = ListOf(d, 1006)->GetCurSel();
        fw::DlgPress(&d, "Cancel");
    });
    dlg.DoModal();
    // Each file goes in at index 2 and pushes the earlier ones down: x, then y x, then z y x, with
    // p[2] and p[3] after them.
    EXPECT_EQ(items, (std::vector<std::string>{p[0], p[1], z, y, x, p[2], p[3]}));
    EXPECT_EQ(sel, 2);
}

TEST_F(SetLibTest, APathLongerThanTheNetlistGeneratorReadsIsRefusedWithAMessage) {
    WriteList(1);
    // The length is split between folder and file name, as file systems commonly limit a single
    // name to 255 bytes. The parts after dir alone come to 266 characters.
    const std::string folder = dir + "/" + std::string(200, 'd');
    fs::create_directories(folder);
    const std::string longPath = folder + "/" + std::string(60, 'n') + ".lib";
    std::ofstream(longPath) << "x";
    ASSERT_GT(longPath.size(), 259u);
    const std::string shortPath = Write("short.lib", "x");
    // The refused path comes first, so the short one arriving in the list shows that a refusal
    // does not stop the rest.
    fw::QueueFileDialogAnswer("\"" + longPath + "\" \"" + shortPath + "\"");
    std::vector<std::string> items = ListAfterAdd();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], shortPath);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(longPath), std::string::npos);
}

TEST_F(SetLibTest, AChoiceLongerThanAFixedSelectionBufferFillsTheListToSixteen) {
    Write("VELMORA.INI", "[Library]\r\n");
    std::string answer;
    std::vector<std::string> chosen;
    for (int i = 0; i < 20; ++i) {
        // A name is 207 characters, so twenty quoted paths exceed 4200 even without the folder.
        std::string name = std::to_string(100 + i) + std::string(200, 'x') + ".lib";
        chosen.push_back(Write(name, "x"));
        answer += "\"" + chosen.back() + "\" ";
    }
    ASSERT_GT(answer.size(), 4160u);
    fw::QueueFileDialogAnswer(answer);
    std::vector<std::string> items = ListAfterAdd();
    // Four of the twenty chosen files are left out.
    ASSERT_EQ(items.size(), 16u);
    // Each went in at the top, so the sixteenth chosen stands first.
    EXPECT_EQ(items.front(), chosen[15]);
    EXPECT_EQ(items.back(), chosen[0]);
}

TEST_F(SetLibTest, TheFileDialogOffersTextLibrariesBesideBinaryOnes) {
    WriteList(1);
    const std::string zpt = Write("mine.ZPT", "x");
    std::vector<std::string> types;
    std::vector<std::string> items;
    CSetLib dlg(view, ini.c_str());
    OnDialog([&](CDialog& d) {
        // No answer is queued here: the hook fills in the file dialog itself, called a second time
        // while the outer call waits in the press of 1009.
        if (dynamic_cast<CFileDialog*>(&d)) {
            auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(1136));
            for (int i = 0; combo && i < combo->GetCount(); ++i) {
                CString s;
                combo->GetLBText(i, s);
                types.emplace_back(s);
            }
            fw::DlgSetText(&d, "1152", zpt);
            fw::DlgPress(&d, "OK");
            return;
        }
        fw::DlgPress(&d, "1009");
        items = Items(ListOf(d, 1006));
        fw::DlgPress(&d, "Cancel");
    });
    dlg.DoModal();
    ASSERT_FALSE(types.empty());
    EXPECT_NE(types[0].find("*.zpt"), std::string::npos) << types[0];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], zpt);
}

TEST_F(SetLibTest, UpDownRemoveMoveTheSelectionAndKeepTheButtonsRight) {
    std::vector<std::string> p = WriteList(3);
    struct State {
        std::vector<std::string> items;
        int sel;
        bool up, down, remove;
    };
    std::vector<State> states;
    CSetLib dlg(view, ini.c_str());
    OnDialog([&](CDialog& d) {
        // Must run while the dialog is open, as it reads the live controls.
        auto note = [&] {
            states.push_back({Items(ListOf(d, 1006)), ListOf(d, 1006)->GetCurSel(),
                              Enabled(d, 1007), Enabled(d, 1008), Enabled(d, 1010)});
        };
        note();                   // opens on the last entry
        fw::DlgPress(&d, "1007"); // Up
        note();
        fw::DlgSelect(&d, "1006", "#0");
        note();
        fw::DlgPress(&d, "1008"); // Down
        note();
        fw::DlgSelect(&d, "1006", "#2");
        // The list is p2, p0, p1 here, so p1 goes and the selection drops from index 2 to 1.
        fw::DlgPress(&d, "1010"); // Remove the last: the new last is selected
        note();
        fw::DlgPress(&d, "1010");
        fw::DlgPress(&d, "1010");
        note();
        fw::DlgPress(&d, "Cancel");
    });
    dlg.DoModal();
    // Stops the test before the indexing below if a snapshot is missing.
    ASSERT_EQ(states.size(), 6u);
    using V = std::vector<std::string>;
    EXPECT_EQ(states[0].items, (V{p[0], p[1], p[2]}));
    EXPECT_EQ(states[0].sel, 2);
    EXPECT_FALSE(states[0].down);
    EXPECT_EQ(states[1].items, (V{p[0], p[2], p[1]}));
    EXPECT_EQ(states[1].sel, 1);
    EXPECT_TRUE(states[1].up && states[1].down);
    EXPECT_EQ(states[2].sel, 0);
    EXPECT_FALSE(states[2].up);
    EXPECT_TRUE(states[2].down);
    EXPECT_EQ(states[3].items, (V{p[2], p[0], p[1]}));
    EXPECT_EQ(states[3].sel, 1);
    EXPECT_EQ(states[4].items, (V{p[2], p[0]}));
    EXPECT_EQ(states[4].sel, 1);
    EXPECT_FALSE(states[4].down);
    EXPECT_TRUE(states[5].items.empty());
    EXPECT_FALSE(states[5].up || states[5].down || states[5].remove);
}

TEST_F(SetLibTest, OkWritesSixteenKeysTheEntriesThenEmptyOnes) {
    std::vector<std::string> p = WriteList(5);
    CSetLib dlg(view, ini.c_str());
    OnDialog([&](CDialog& d) {
        // The dialog opens on the last entry and selects the new last one after a removal, so p[4]
        // and then p[3] go without any selecting.
        fw::DlgPress(&d, "1010"); // removes the last two
        fw::DlgPress(&d, "1010");
        fw::DlgPress(&d, "OK");
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<CString> keys = fw::GetPrivateProfileKeys("Library", ini.c_str());
    EXPECT_EQ(keys.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        CString key;
        key.Format("LIB%d", k);
        // The default tells an absent key from an empty one. LIB3 and LIB4 held paths before, so
        // they must be overwritten with empty values or the removed libraries would still be
        // listed.
        const CString value = GetPrivateProfileString("Library", key, "<missing>", ini.c_str());
        EXPECT_EQ(std::string(value), k < 3 ? p[k] : std::string()) << k;
    }
}

} // namespace
