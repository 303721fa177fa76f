// The block parts' parameter dialogs, opened as Change Parameters opens
// them for the selected part, and the Scale Change of the function monitors:
// what each shows and stores, its checks, the 29-byte limit, the document's
// parameters-only mark, and a DELAY OK while an evaluation holds the store.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "fw/core/crt.h"
#include "sim/blocks/ArithmeticBlocks.h"
#include "sim/blocks/DelayBlock.h"
#include "sim/blocks/FunctionBlocks.h"
#include "sim/engine/Engine.h"
#include "tests/sim/BlockTestSupport.h"

namespace {

using namespace block_test;

// Works on a dialog while it is open. A test hands OnDialog a callback, then opens the dialog
// through RunParameterDialog, DoModal or OnScaleChange. The callback has to be set first, because
// the opening call does not return until the dialog has closed. The helpers here act on the dialog
// passed to that callback.
class BlockDialogTest : public BlockFixture {
  protected:
    CString Text(CDialog& d, int id) {
        CString s;
        d.GetDlgItemText(id, s);
        return s;
    }
    // An empty answer from the driver means success. Other text fails the test and is printed, but
    // the callback carries on, so the dialog can still be closed.
    void Press(CDialog& d, const char* button) { EXPECT_EQ(fw::DlgPress(&d, button), ""); }
    void Set(CDialog& d, int id, const std::string& text) {
        EXPECT_EQ(fw::DlgSetText(&d, std::to_string(id), text), "");
    }
    // Both halves are needed: the modified flag alone is also set after a drawing change, which
    // must not count as a change of parameters only.
    bool Marked() const { return doc->IsModified() && doc->m_bParamsOnlyModified; }
};

// One row per block type: which control must show which record string, and whether OK may alter
// that string.
struct DialogCase {
    const char* keyword;
    std::vector<std::pair<int, int>> boxes; // control, record string
    bool editable;                          // false: the boxes are hidden
    int mode = -1; // a string that holds a word (the QTZ mode), kept as it is
};

// The strings get distinct numbers, so a control tied to the wrong string, or an OK that writes a
// neighbouring one, shows up when strings 1 to 13 are compared afterwards.
TEST_F(BlockDialogTest, EachDialogShowsAndStoresItsStrings) {
    // The typed values must also pass the dialogs' own checks: DELAY gets 29, under its limit of
    // 400, and QTZ gets 28 bits with a range of 29. The FUNCPOLY controls do not follow the order
    // of the strings.
    const DialogCase cases[] = {
        {"ADDER", {{1100, 9}, {1101, 8}}, false},
        {"MULTI2", {{1100, 9}, {1101, 8}}, false},
        {"MULTIP", {{1100, 9}}, true},
        {"DECIM", {{1112, 9}, {1113, 8}}, true},
        {"INTPL", {{1112, 9}}, true},
        {"DELAY", {{1100, 9}}, true},
        {"FUNCABS", {{1100, 9}}, true},
        {"FUNCPOLY", {{1113, 4}, {1112, 5}, {1114, 6}, {1110, 7}, {1109, 8}, {1108, 9}}, true},
        {"QTZ", {{1116, 9}, {1117, 8}}, true, 7},
    };
    for (const DialogCase& c : cases) {
        // Every string holds a number of its own: 10 + i before, 20 + i after.
        for (int i = 1; i < 14; ++i)
            Str(c.keyword, "P1", i) = i == c.mode ? CString("trn") : VFormatInt(10 + i);
        Select(c.keyword, "P1");
        // Guards the checks inside the callback: if the dialog did not open, they would be skipped
        // without a failure.
        bool shown = false;
        OnDialog([&](CDialog& d) {
            shown = true;
            for (auto [id, s] : c.boxes) {
                // For DECIM, control 1112 must read "19" (string 9) and control 1113 "18" (string
                // 8).
                EXPECT_EQ(Text(d, id), VFormatInt(10 + s)) << c.keyword << " box " << id;
                if (c.editable) Set(d, id, std::to_string(20 + s));
            }
            Press(d, "OK");
        });
        EXPECT_EQ(RunParameterDialog(c.keyword), ParameterDialogResult::Ran) << c.keyword;
        EXPECT_TRUE(shown) << c.keyword;
        // String 0 is left out because it holds the part's name, by which the record is found.
        for (int i = 1; i < 14; ++i) {
            bool edited = false;
            for (auto [id, s] : c.boxes)
                edited = edited || (c.editable && s == i);
            // For MULTIP, string 9 goes from 19 to 29 and the others keep 10 + i. For ADDER, whose
            // boxes are hidden, the whole record must come through OK unchanged.
            const CString want =
                i == c.mode ? CString("trn") : VFormatInt(edited ? 20 + i : 10 + i);
            EXPECT_EQ(Str(c.keyword, "P1", i), want) << c.keyword << " string " << i;
        }
        // For the hidden boxes this asks for an unmarked document. It works in a loop because the
        // flag is cleared again before the second OK, so the next keyword starts unmodified.
        EXPECT_EQ(Marked(), c.editable) << c.keyword << ": a change marks the document";
        EXPECT_TRUE(Boxes().empty()) << c.keyword;

        // OK without a change leaves the document as it was.
        doc->SetModifiedFlag(FALSE);
        // The boxes now show what is stored, so OK has to compare texts before it marks the
        // document; marking on OK alone would fail here.
        OnDialog([&](CDialog& d) { Press(d, "OK"); });
        RunParameterDialog(c.keyword);
        EXPECT_FALSE(doc->IsModified()) << c.keyword;
    }
}

TEST_F(BlockDialogTest, ParameterChangesDoNotHideADrawingChange) {
    // The drawing changed since the save: a parameter change keeps the
    // document modified, but not as a change of parameters only.
    Select("MULTIP", "MP1");
    // Setting the flag directly, without a parameter dialog, stands for an edit of the drawing.
    doc->SetModifiedFlag(TRUE);
    OnDialog([&](CDialog& d) {
        Set(d, 1100, "3");
        Press(d, "OK");
    });
    RunParameterDialog("MULTIP");
    EXPECT_EQ(Str("MULTIP", "MP1", 9), "3");
    EXPECT_TRUE(doc->IsModified());
    // A mark of 1 here would claim that the drawing is still as saved.
    EXPECT_EQ(doc->m_bParamsOnlyModified, 0);
    // A document already changed in its parameters only stays so.
    doc->m_bParamsOnlyModified = 1;
    // This pass starts with both flags set, so a further parameter change must keep the mark
    // instead of clearing it.
    OnDialog([&](CDialog& d) {
        Set(d, 1100, "4");
        Press(d, "OK");
    });
    RunParameterDialog("MULTIP");
    EXPECT_TRUE(Marked());
}

// The limit counts bytes, not characters. 28 sevens and a two-byte character make 30 bytes; a
// plain cut at 29 would keep the lead byte \x82 alone, so the whole character goes and 28 bytes
// remain. With 27 sevens the pair ends exactly at byte 29 and stays.
TEST_F(BlockDialogTest, TextsAreCutTo29BytesWithoutSplittingACharacter) {
    const struct {
        const char* what;
        std::string typed, stored;
    } cases[] = {
        {"35 characters", "12345678901234567890123456789012345", "12345678901234567890123456789"},
        {"a word, taken as typed", "two", "two"},
        // 28 bytes and a double-byte character: the character does not fit.
        {"double-byte at the limit", std::string(28, '7') + "\x82\xa0", std::string(28, '7')},
        {"double-byte inside", std::string(27, '7') + "\x82\xa0",
         std::string(27, '7') + "\x82\xa0"},
    };
    Select("MULTIP", "MP1");
    for (const auto& c : cases) {
        OnDialog([&](CDialog& d) {
            // The text goes straight into the control here, without the driver call and its check
            // that Set makes.
            d.SetDlgItemText(1100, c.typed.c_str());
            Press(d, "OK");
        });
        RunParameterDialog("MULTIP");
        // The comparison is made on the raw bytes, so half a character left at the end would be
        // noticed.
        EXPECT_EQ(Str("MULTIP", "MP1", 9).str(), c.stored) << c.what;
    }
}

TEST_F(BlockDialogTest, InformationDialogsChangeNothing) {
    Select("SUBTR", "SB1");
    // String 8 is the gain of the second input. Writing it through Str does not mark the document,
    // so the last check sees the dialog's effect alone.
    Str("SUBTR", "SB1", 8) = "-1";
    bool shown = false;
    OnDialog([&](CDialog& d) {
        shown = true;
        Press(d, "OK");
    });
    RunParameterDialog("SUBTR");
    EXPECT_TRUE(shown);
    EXPECT_EQ(Str("SUBTR", "SB1", 8), "-1");
    EXPECT_FALSE(doc->IsModified());
}

// The MULTIP dialog is opened while an ADDER is selected, so it finds no record of its own type
// for AD1. It has to come up empty, and OK must not create a record.
TEST_F(BlockDialogTest, ADialogForAnotherTypeShowsNothingAndStoresNothing) {
    Select("ADDER", "AD1");
    OnDialog([&](CDialog& d) {
        EXPECT_EQ(Text(d, 1100), "");
        // Typing a value gives OK something it could store; with an empty box the test would prove
        // less.
        Set(d, 1100, "9");
        Press(d, "OK");
    });
    // Built directly rather than through RunParameterDialog, so that the dialog's type and the
    // selected part can differ.
    CMultipPara dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // A result of -1 means that no MULTIP record carries the name AD1.
    EXPECT_EQ(doc->m_params.FindRecord("MULTIP", "AD1"), -1);
    EXPECT_FALSE(doc->IsModified());
}

// A refused m gives one message and keeps the old string, yet the dialog still ends with IDOK. The
// rows 399 and 400 sit on both sides of the limit, which matches the 400 entries of a delay line.
TEST_F(BlockDialogTest, DelayDialogRefusesMOutsideTheLineAndClosesAllTheSame) {
    const struct {
        const char* typed;
        const char* box; // the message, or null
        const char* stored;
    } cases[] = {
        {"-1", "m should not be a negative value!!  ", "100"},
        {"400", "m should be less than 400!!  ", "100"},
        {"399", nullptr, "399"},
        {"12ab", nullptr, "12ab"}, // stored as typed, read as 12
        {"0", nullptr, "0"},
    };
    Select("DELAY", "DL1");
    for (const auto& c : cases) {
        // Put back for each row, so that "100" afterwards shows a refusal and not a value left
        // from the row before.
        Str("DELAY", "DL1", 9) = "100";
        OnDialog([&](CDialog& d) {
            Set(d, 1100, c.typed);
            Press(d, "OK");
        });
        CDelayPara dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.typed;
        EXPECT_EQ(Str("DELAY", "DL1", 9), c.stored) << c.typed;
        const auto boxes = Boxes();
        if (c.box) {
            // ASSERT rather than EXPECT, since an empty list must not be indexed on the next line.
            ASSERT_EQ(boxes.size(), 1u) << c.typed;
            EXPECT_EQ(boxes[0], c.box);
        } else {
            EXPECT_TRUE(boxes.empty()) << c.typed;
        }
    }
}

TEST_F(BlockDialogTest, DelayDialogLeavesTheDelayLinesAlone) {
    // The lines are the running delay's state; the dialog edits m only.
    BlockParams& rec = Record("DELAY", "DL1");
    Str("DELAY", "DL1", 9) = "3";
    // Entries run from 0.5 to 399.5, all different and none zero, so clearing the lines and
    // shifting them would both be seen.
    for (int k = 0; k < 400; ++k)
        rec.lineL[k] = rec.lineR[k] = 0.5 + k;
    Select("DELAY", "DL1");
    OnDialog([&](CDialog& d) {
        Set(d, 1100, "10");
        Press(d, "OK");
    });
    RunParameterDialog("DELAY");
    EXPECT_EQ(Str("DELAY", "DL1", 9), "10");
    for (int k = 0; k < 400; ++k) {
        // Exact comparison is right here: 0.5 + k has an exact double value for these k, and
        // nothing should have been computed from it.
        ASSERT_EQ(rec.lineL[k], 0.5 + k) << k;
        ASSERT_EQ(rec.lineR[k], 0.5 + k) << k;
    }
}

// A source that takes its time: the evaluation holds the store meanwhile.
std::atomic<bool> g_running{false};
// Stands in for SIGGEN and delivers the mono signal 1, 2, 3, 4, 5 at 48000 Hz, filling the output
// arrays and the source arrays alike.
SignalDescriptor SlowSource(RunContext& ctx, const PartRef&, const SignalArrays& a) {
    // Raised before the sleep, which gives the dialog's thread 150 ms to press OK while the
    // evaluation is still under way.
    g_running = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    for (int i = 0; i < 5; ++i) {
        a.outL[i] = a.srcL[i] = i + 1;
        a.outR[i] = a.srcR[i] = 0;
    }
    ctx.RaiseRunLength(5);
    SignalDescriptor d;
    d.nSampleRate = 48000;
    d.nBits = 16;
    d.nChannels = 1;
    d.nSamples = 5;
    d.bValid = 1;
    return d;
}

TEST_F(BlockDialogTest, DelayOkDuringARunningEvaluationIsNotLost) {
    // A real-time block evaluates DL1 (m = 3, state carried) on another
    // thread while the user presses OK with m = 10: the OK waits for the
    // block, then the new m stands, and the lines are what the block left.
    RegisterEvaluator("SIGGEN", &SlowSource);
    // Builds the chain SG1 to DL1: string 0 is a part's name, string 1 of the DELAY names its
    // input and string 9 is m.
    doc->m_params.SetCount("SIGGEN", 1);
    *doc->m_params.String("SIGGEN", 0, 0) = "SG1";
    doc->m_params.SetCount("DELAY", 1);
    *doc->m_params.String("DELAY", 0, 0) = "DL1";
    *doc->m_params.String("DELAY", 0, 1) = "SG1";
    *doc->m_params.String("DELAY", 0, 9) = "3";
    Select("DELAY", "DL1");
    // The flag is global and SlowSource leaves it true, so a repeated run of this test in one
    // process would otherwise press OK too early.
    g_running = false;
    // Declared outside the callback, because the thread is joined after the dialog has closed.
    std::thread block;
    std::chrono::steady_clock::time_point blockEnd, okEnd;
    SignalDescriptor result;
    OnDialog([&](CDialog& d) {
        block = std::thread([&] {
            std::vector<double> arrays[4];
            for (auto& v : arrays)
                v.assign(64, 0.0);
            RunOptions options;
            options.runLength = 64;
            // With the state carried, the run leaves its delay line in the record, where the check
            // at the end reads it.
            options.carryState = true;
            RunContext ctx(*doc, options);
            result = EvaluatePart(
                ctx, "DL1",
                {arrays[0].data(), arrays[1].data(), arrays[2].data(), arrays[3].data()});
            // steady_clock does not run backwards, and its times can be compared across the two
            // threads.
            blockEnd = std::chrono::steady_clock::now();
        });
        // Without this wait OK could reach the store before the evaluation does, and the test
        // would pass without any contention.
        while (!g_running)
            std::this_thread::yield();
        Set(d, 1100, "10");
        Press(d, "OK");
        okEnd = std::chrono::steady_clock::now();
    });
    RunParameterDialog("DELAY");
    // Joined before result and blockEnd are read: the join makes the other thread's writes visible
    // here, and destroying a thread that is still joinable would end the process.
    block.join();
    // Taken out before the assertions, since a failing ASSERT leaves the test at once and
    // SlowSource would stay registered for later tests.
    RegisterEvaluator("SIGGEN", nullptr);
    ASSERT_TRUE(result.IsValid());
    EXPECT_GE(okEnd, blockEnd) << "the OK waited for the block";
    EXPECT_EQ(Str("DELAY", "DL1", 9), "10");
    // After 1..5 through m = 3: entry 0 and 1 hold 5, entry 2 holds 4, entry 3 holds 3.
    const BlockParams& rec = Record("DELAY", "DL1");
    // An OK that wrote back a whole record copied before the block ran would restore the old line
    // here, even with m correct.
    EXPECT_EQ((std::vector<double>(rec.lineL, rec.lineL + 4)), (std::vector<double>{5, 5, 4, 3}));
    EXPECT_TRUE(Marked());
}

// A failed check keeps this dialog open, unlike the DELAY one. The two boxes are checked
// independently: "-2.5" bits is neither positive nor whole and gives two messages, while "y"
// counts as not positive and gives one.
TEST_F(BlockDialogTest, QuantiserDialogChecksEveryValueAndStaysOpenUntilAllPass) {
    const struct {
        const char* drng;
        const char* bits;
        std::vector<std::string> boxes;
    } cases[] = {
        {"0", "16", {"Please enter a positive value  \r\nfor Dinamic Range.  "}},
        {"-5", "16", {"Please enter a positive value  \r\nfor Dinamic Range.  "}},
        {"32768", "0", {"Please enter a positive value  \r\nfor Bits.  "}},
        {"32768", "-2", {"Please enter a positive value  \r\nfor Bits.  "}},
        {"32768", "12.5", {"Bits should be an integer.  "}},
        {"32768",
         "-2.5",
         {"Please enter a positive value  \r\nfor Bits.  ", "Bits should be an integer.  "}},
        {"x",
         "y",
         {"Please enter a positive value  \r\nfor Dinamic Range.  ",
          "Please enter a positive value  \r\nfor Bits.  "}},
    };
    // No strings are written here, so the 32768 and 16 expected below are what the record holds
    // from the start.
    Select("QTZ", "QZ1");
    for (const auto& c : cases) {
        OnDialog([&](CDialog& d) {
            Set(d, 1116, c.drng);
            Set(d, 1117, c.bits);
            Press(d, "OK");
            EXPECT_FALSE(d.IsEnded()) << c.drng << " " << c.bits;
            EXPECT_EQ(Boxes(), c.boxes) << c.drng << " " << c.bits;
            // Cancel is needed to leave the dialog, because OK did not end it. It must also drop
            // the typed texts.
            Press(d, "Cancel");
        });
        RunParameterDialog("QTZ");
        EXPECT_EQ(Str("QTZ", "QZ1", 9), "32768");
        EXPECT_EQ(Str("QTZ", "QZ1", 8), "16");
        EXPECT_FALSE(doc->IsModified());
    }
}

// The mode buttons are hidden but still follow the record: 1118 is checked for "rnd" and 1119 for
// "trn". OK must leave string 7 as it was.
TEST_F(BlockDialogTest, QuantiserDialogKeepsTheStoredMode) {
    for (const char* mode : {"rnd", "trn"}) {
        Str("QTZ", "QZ1", 7) = mode;
        Select("QTZ", "QZ1");
        OnDialog([&](CDialog& d) {
            const bool rounding = std::string(mode) == "rnd";
            EXPECT_EQ(d.IsDlgButtonChecked(1118), rounding ? 1u : 0u);
            EXPECT_EQ(d.IsDlgButtonChecked(1119), rounding ? 0u : 1u);
            EXPECT_FALSE(d.GetDlgItem(1118)->IsWindowVisible()) << "the mode is not offered";
            Set(d, 1117, "12");
            Press(d, "OK");
        });
        RunParameterDialog("QTZ");
        EXPECT_EQ(Str("QTZ", "QZ1", 8), "12");
        EXPECT_EQ(Str("QTZ", "QZ1", 7), mode);
    }
}

TEST_F(BlockDialogTest, ScaleChangeStoresRangesThatSurviveTheFileSlot) {
    // "%f" would keep 1e-7 as "0.000000" and write 302 digits for -1.5e300;
    // the 29-byte slot of the schematic file must hold the value.
    CFuncAbsView* view = Monitor<CFuncAbsView>("FA1");
    Str("FUNCABS", "FA1", 9);
    // Clears whatever the set-up did, so that Marked() below reports the dialog's own work.
    doc->SetModifiedFlag(FALSE);
    // Controls 1109 to 1112 belong to strings 10 to 13. In the last row "%f" would leave just
    // -0.000123 of the value.
    const struct {
        int box, string;
        const char* typed;
        double value;
    } ranges[] = {{1109, 10, "1e-7", 1e-7},
                  {1110, 11, "123456.789012345", 123456.789012345},
                  {1111, 12, "-1.5e300", -1.5e300},
                  {1112, 13, "-0.000123456789012345", -0.000123456789012345}};
    OnDialog([&](CDialog& d) {
        // A record without ranges of its own shows -1000 and 1000.
        EXPECT_EQ(Text(d, 1109), "-1000");
        EXPECT_EQ(Text(d, 1112), "1000");
        for (const auto& r : ranges)
            Set(d, r.box, r.typed);
        Press(d, "OK");
    });
    view->OnScaleChange();
    for (const auto& r : ranges) {
        const CString s = Str("FUNCABS", "FA1", r.string);
        EXPECT_LE(s.GetLength(), 29) << s.str();
        // The value is compared after reading it back, so the notation of the stored text is left
        // open as long as it fits.
        EXPECT_DOUBLE_EQ(VAtof(s), r.value) << s.str();
    }
    EXPECT_TRUE(Marked());

    // Cancel leaves the strings and the document's state alone.
    doc->SetModifiedFlag(FALSE);
    doc->m_bParamsOnlyModified = 0;
    // A copy, not a reference, so it keeps the text from before the dialog.
    const CString before = Str("FUNCABS", "FA1", 10);
    OnDialog([&](CDialog& d) {
        Set(d, 1109, "5");
        Press(d, "Cancel");
    });
    view->OnScaleChange();
    EXPECT_EQ(Str("FUNCABS", "FA1", 10), before);
    EXPECT_FALSE(doc->IsModified());
}

// "wide" brings one prompt and leaves the dialog open; a number typed into the same box then lets
// the same OK button end it.
TEST_F(BlockDialogTest, ScaleDialogRefusesABoxThatHoldsNoNumber) {
    CFuncPolyView* view = Monitor<CFuncPolyView>("FP1");
    Str("FUNCPOLY", "FP1", 9);
    OnDialog([&](CDialog& d) {
        Set(d, 1110, "wide");
        Press(d, "OK");
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(Boxes().size(), 1u) << "the framework's prompt";
        Set(d, 1110, "250");
        Press(d, "OK");
        EXPECT_TRUE(d.IsEnded());
    });
    view->OnScaleChange();
    // Control 1110 maps to string 11, as in the FUNCABS monitor's dialog.
    EXPECT_EQ(Str("FUNCPOLY", "FP1", 11), "250");
}

} // namespace
