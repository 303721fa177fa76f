// The parameter dialogs of TXTOUT, WAVOUT and SCOPE, opened as Change
// Parameters opens them for the selected part: what each shows and stores,
// the overwrite question, a part without a parts number, SCOPE's slots, and
// the SCOPE monitor.
#include <gtest/gtest.h>

#include "fw/core/crt.h"
#include "fw/dlg/FileDialog.h"
#include "schematic/PelkDoc.h"
#include "signals/plot/PartRecord.h"
#include "signals/sinks/ScopeView.h"
#include "tests/signals/SinkTestSupport.h"

namespace {

using namespace sink_test;

class SinkDialogTest : public SinkFixture {};

// Button 1058 asks for the file and box 1060 shows its name. Each case writes the record afresh:
// string 2 is the full path, 3 the name shown, 6 the horizontal offset.
TEST_F(SinkDialogTest, ChangeOutputFileStoresTheChosenFileAtOnce) {
    struct Case {
        const char* what;
        bool exists;
        int answer; // to the overwrite question (0: none asked)
        bool cancel;
        bool stored;
    };
    const Case cases[] = {
        {"a new file", false, 0, false, true},
        {"an existing file, Yes", true, IDYES, false, true},
        {"an existing file, No", true, IDNO, false, false},
        {"the file dialog cancelled", false, 0, true, false},
    };
    struct Type {
        const char* keyword;
        const char* question;
    };
    for (const Type t : {Type{"TXTOUT", "Do you wan to overwrite the TEXT file??  "},
                         Type{"WAVOUT", "Do you wan to overwrite the WAVE file??  "}}) {
        for (const Case& c : cases) {
            const std::string what = std::string(t.keyword) + ", " + c.what;
            Part(t.keyword, "K1", {{2, "/old/old.out"}, {3, "old.out"}, {6, "0.25"}});
            // K1 is the only part of its keyword here, so its record is number 0. The flag starts
            // at 1 to show that a new file leaves the manual scale on.
            doc->m_params.Records<SampleFileParams>(t.keyword)[0].bScaleSet = 1;
            Select(t.keyword, "K1");
            const fs::path chosen = dir / "chosen.out";
            // Clears what an earlier case left, so that `exists` alone decides whether the file is
            // there.
            fs::remove(chosen);
            if (c.exists) WriteFile(chosen, "keep");
            // An empty answer stands for a cancelled file dialog. Answers are queued before the
            // dialog runs, because the button press inside the hook uses them up.
            fw::QueueFileDialogAnswer(c.cancel ? "" : chosen.string());
            // Queued only where the question is expected, so no answer is left over for the next
            // case.
            if (c.answer) fw::QueueMessageBoxAnswer(c.answer);
            CString before, after;
            OnDialog([&](CDialog& d) {
                before = Text(d, 1060);
                Press(d, "1058");
                after = Text(d, 1060);
                Press(d, "Cancel"); // the choice is stored already
            });
            // Ran is expected although the hook presses Cancel: the result does not tell OK from
            // Cancel.
            EXPECT_EQ(RunParameterDialog(t.keyword), ParameterDialogResult::Ran) << what;
            EXPECT_EQ(before, "old.out") << what;
            EXPECT_EQ(after, c.stored ? "chosen.out" : "old.out") << what;
            EXPECT_EQ(Str(t.keyword, "K1", 2), c.stored ? chosen.string().c_str() : "/old/old.out")
                << what;
            EXPECT_EQ(Str(t.keyword, "K1", 3), c.stored ? "chosen.out" : "old.out") << what;
            // A stored choice takes the offset from "0.25" back to "0"; a refused or cancelled one
            // leaves it.
            EXPECT_EQ(Str(t.keyword, "K1", 6), c.stored ? "0" : "0.25") << what;
            EXPECT_EQ(doc->m_params.Records<SampleFileParams>(t.keyword)[0].bScaleSet, 1) << what;
            EXPECT_EQ(MarkedParamsOnly(), c.stored) << what;
            EXPECT_EQ(Boxes(),
                      c.answer ? std::vector<std::string>{t.question} : std::vector<std::string>{})
                << what;
            if (c.exists) {
                // Holds after Yes too: the dialog stores the path and does not touch the file's
                // contents.
                EXPECT_EQ(ReadFile(chosen), "keep") << what;
            }
        }
    }
}

// A part without a record has nowhere to keep a choice: the dialog says so
// and ends before it shows.
TEST_F(SinkDialogTest, ADialogOfAPartWithoutANumberSaysSoAndDoesNotShow) {
    for (const char* keyword : {"TXTOUT", "WAVOUT", "SCOPE"}) {
        Select(keyword, "");
        bool shown = false;
        // Presses OK should the dialog show after all, so that the run still ends and `shown`
        // reports it.
        OnDialog([&](CDialog& d) {
            shown = true;
            Press(d, "OK");
        });
        EXPECT_EQ(RunParameterDialog(keyword), ParameterDialogResult::Ran) << keyword;
        EXPECT_FALSE(shown) << keyword;
        EXPECT_EQ(Boxes(), std::vector<std::string>{kNoPartsNumberPrompt}) << keyword;
        // String 0 is the parts number; finding it empty in each record shows that none was
        // claimed.
        for (int r = 0; r < kRecordsPerTable; ++r)
            EXPECT_EQ(*doc->m_params.String(keyword, r, 0), "") << keyword;
        EXPECT_FALSE(doc->IsModified()) << keyword;
    }
}

// The edit boxes by id, in the order of the SCOPE arrays 3 to 10 they show:
// horizontal range 1 and 2, vertical range 1 and 2, horizontal offset 1 and
// 2, vertical offset 1 and 2.
constexpr int kScopeEdits[] = {1065, 1069, 1063, 1067, 1066, 1070, 1064, 1068};

class ScopeDialogTest : public SinkFixture {
  protected:
    // Returns a reference into the store, so a test sets up a slot by assigning to it. Array 0
    // holds the parts number, arrays 3 to 10 the values.
    CString& Array(int entry, int array) { return *doc->m_params.String("SCOPE", entry, array); }
    // Runs the dialog: notes what the boxes show, types `typed` + index into
    // each and presses OK.
    std::vector<std::string> Run(const std::string& typed) {
        std::vector<std::string> shown;
        OnDialog([&](CDialog& d) {
            // Each box is read before it is typed into, so `shown` holds the opening values.
            // Run("v") puts "v0" into 1065 and "v7" into 1068.
            for (size_t i = 0; i < std::size(kScopeEdits); ++i) {
                shown.push_back(Text(d, kScopeEdits[i]).str());
                // DlgSetText answers with an error text; an empty one means the box was found and
                // filled.
                EXPECT_EQ(
                    fw::DlgSetText(&d, std::to_string(kScopeEdits[i]), typed + std::to_string(i)),
                    "");
            }
            Press(d, "OK");
        });
        EXPECT_EQ(RunParameterDialog("SCOPE"), ParameterDialogResult::Ran);
        return shown;
    }
    // Lists arrays 3 to 10 in the order of kScopeEdits, so the result compares directly with what
    // Run returns or Typed builds.
    std::vector<std::string> Values(int entry) {
        std::vector<std::string> v;
        for (int a = 3; a <= 10; ++a)
            v.push_back(Array(entry, a).str());
        return v;
    }
    // What an unused slot holds: 400 for the horizontal ranges, 100 for the vertical ones, 0 for
    // the offsets.
    const std::vector<std::string> kDefaults{"400", "400", "100", "100", "0", "0", "0", "0"};
    std::vector<std::string> Typed(const std::string& typed) {
        std::vector<std::string> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(typed + std::to_string(i));
        return v;
    }
};

// SC2 sits in slot 0, so the dialog must find SC1 by its number and not take the first slot. The
// values 3 to 10 differ, which exposes two boxes swapped. Texts such as "v0" are stored as typed,
// without being read as numbers.
TEST_F(ScopeDialogTest, APartWithASlotShowsAndStoresItsValues) {
    Array(0, 0) = "SC2";
    Array(1, 0) = "SC1";
    for (int a = 3; a <= 10; ++a)
        Array(1, a) = VFormatInt(a);
    Select("SCOPE", "SC1");
    EXPECT_EQ(Run("v"), (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(Values(1), Typed("v"));
    EXPECT_EQ(Values(0), kDefaults);
    EXPECT_TRUE(MarkedParamsOnly());

    // 29 characters and the index: 30 bytes, of which the first 29 stay.
    const std::string longer(29, 'y');
    Run(longer);
    EXPECT_EQ(Array(1, 3), longer.c_str()) << "a 30-byte entry keeps its first 29 bytes";
}

// Slot 0 is taken, so SC1 goes into slot 1, and slot 2 must stay at its defaults. Unlike a SCOPE
// with an empty parts number, this part gets no message.
TEST_F(ScopeDialogTest, APartWithoutASlotClaimsTheFirstFreeOne) {
    Array(0, 0) = "SC2";
    Select("SCOPE", "SC1");
    EXPECT_EQ(Run("v"), kDefaults);
    EXPECT_EQ(Array(1, 0), "SC1");
    EXPECT_EQ(Values(1), Typed("v"));
    EXPECT_EQ(Values(2), kDefaults);
    EXPECT_TRUE(Boxes().empty());
}

// With an ADDER selected there is no SCOPE number to look up, and the values go to each slot whose
// number is empty. Slot 4 belongs to SC9 and keeps its defaults.
TEST_F(ScopeDialogTest, WithNoScopeSelectedEveryFreeSlotTakesTheValues) {
    Array(4, 0) = "SC9";
    Select("ADDER", "AD1");
    Run("w");
    for (int e = 0; e < kRecordsPerTable; ++e)
        EXPECT_EQ(Values(e), e == 4 ? kDefaults : Typed("w")) << e;
}

TEST_F(ScopeDialogTest, TheMonitorDrawsNothingAndItsScaleChangeRunsTheDialog) {
    Select("SCOPE", "SC1");
    auto* v = Monitor<CScopeView>("SCOPE");
    Drawing d;
    v->OnDraw(&d.dc);
    // No logged record at all, so not even a caption or a frame is drawn.
    EXPECT_TRUE(d.dc.Records().empty());
    bool shown = false;
    OnDialog([&](CDialog& dlg) {
        shown = true;
        Press(dlg, "OK");
    });
    // The command opens the parameter dialog of SCOPE; OK marks the document even though nothing
    // was typed.
    v->OnScaleChange();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(MarkedParamsOnly());
}

} // namespace
