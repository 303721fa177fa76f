// The part attribute dialog: the parts number carried over to the part's
// own record, the refusals, the analysis before and the refresh after, and
// the parameter-dialog dispatch of "Change Parameters".
#include <gtest/gtest.h>

#include "editor/PartAtrb.h"
#include "res/resource.h"
#include "schematic/PartDispatch.h"
#include "schematic/PelkObjects.h"
#include "tests/editor/PartTestSupport.h"

namespace {

using namespace part_test;

// The tests compare one log, events, to check order: the analysis hook appends "analysis" and the
// script set by Answer appends "dialog", so the vector shows which of the two came first and how
// often each ran.
class PartAtrbTest : public ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // Select picks entries by index, so the order matters: entry 0 is ADDER, entry 1 is QUAD
        // with four blocks.
        ASSERT_EQ(lib.ReadTextImage(kSig + Comp("ADDER", 3, 6, 4) + Comp("QUAD", 2, 4, 4, 4)), 1);
        // The hook only records that an analysis was asked for; nothing is analysed.
        ThePelkViewEnv().runAnalysis = [this](CPelkView*) { events.push_back("analysis"); };
    }
    void TearDown() override {
        // Registrations outlive a test, and ChangeParametersOpensTheRegisteredDialogOrSaysWhyNot
        // registers a lambda holding a reference to its local counter. Each keyword is set back to
        // nullptr so that no later test can call into a finished one.
        for (const PartDispatchEntry* e : ParameterDialogOrder())
            RegisterParameterDialog(e->Keyword(), nullptr);
        ViewFixture::TearDown();
    }
    // A selected part of the given type keyword and number; the document is
    // then saved (not modified) unless asked otherwise.
    CPelkPart* Select(const char* keyword, const char* number, int entry = 0) {
        auto* part = new CPelkPart;
        part->SetFromLibraryEntry(lib.GetEntry(entry));
        // Set after the library entry is applied, so the keyword stands whatever the entry filled
        // in. A part can thus be a "SUBTR" while built from entry 0, ADDER.
        part->m_pszPartName = keyword;
        part->m_pszPartNumber = number;
        part->SetPosition(CPoint(200, 200));
        EXPECT_TRUE(doc->AddNewObject(part));
        doc->SetModifiedFlag(FALSE);
        return part;
    }
    // Field 0 of record r in the keyword's table holds the parts number. The reference goes
    // straight into the document's parameters, so assigning to it changes the record. The pointer
    // is not checked: keyword and record must exist.
    CString& Number(const char* keyword, int r) { return *doc->m_params.String(keyword, r, 0); }
    CString& Str(const char* keyword, int r, int i) { return *doc->m_params.String(keyword, r, i); }
    // The dialog shows: set the parts number field, then press OK.
    void Answer(const char* number) {
        // This only stores the script; it runs once the dialog opens, so Answer must come before
        // EditPartAttributes. The number is kept as a pointer and has to stay valid until then, as
        // a literal does.
        OnDialog([this, number](CDialog& d) {
            events.push_back("dialog");
            fw::DlgSetText(&d, "1001", number);
            fw::DlgPress(&d, "OK");
        });
    }

    CPartLib lib;
    std::vector<std::string> events;
};

TEST_F(PartAtrbTest, ANewNumberRenamesOnlyThePartsOwnRecordAndItKeepsItsParameters) {
    CPelkPart* part = Select("ADDER", "U1");
    Number("ADDER", 0) = "U1";
    // A parameter beside the number shows that record 0 was renamed in place: a fresh record for
    // U5 would not hold "0.25".
    Str("ADDER", 0, 8) = "0.25";
    Number("ADDER", 1) = "U3";
    Number("SUBTR", 0) = "U1"; // another type's record with the same number
    Number("GENER", 0) = "U1"; // and an array table's
    Answer("U5");
    // The result is 1 when the drawing changed, kAttributesParamsOnly for an OK that left it as it
    // was, and 0 after a cancel or a refused number.
    EXPECT_EQ(EditPartAttributes(*part), 1);
    EXPECT_EQ(part->m_pszPartNumber, "U5");
    EXPECT_EQ(Number("ADDER", 0), "U5");
    EXPECT_EQ(Str("ADDER", 0, 8), "0.25");
    EXPECT_EQ(Number("ADDER", 1), "U3");
    EXPECT_EQ(Number("SUBTR", 0), "U1");
    EXPECT_EQ(Number("GENER", 0), "U1");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PartAtrbTest, ANumberInUseIsRefusedAndNothingChanges) {
    CPelkPart* part = Select("ADDER", "U1");
    Number("ADDER", 0) = "U1";
    // No placed part is called U2; the record alone makes the number count as used.
    Number("ADDER", 1) = "U2";
    Answer("U2");
    EXPECT_EQ(EditPartAttributes(*part), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "This Parts Number is already in use.   \r\n"
                        "Change the Parts Number of this component.  ");
    EXPECT_EQ(part->m_pszPartNumber, "U1");
    EXPECT_EQ(Number("ADDER", 0), "U1");
    EXPECT_EQ(Number("ADDER", 1), "U2");
}

TEST_F(PartAtrbTest, AnEmptyNumberClaimsNoRecords) {
    // Free records have an empty number: giving a part without a number one
    // must not hand it to every free record of every table.
    CPelkPart* part = Select("ADDER", "");
    Answer("U7");
    EXPECT_EQ(EditPartAttributes(*part), 1);
    EXPECT_EQ(part->m_pszPartNumber, "U7");
    // Had the empty old number been matched against the records, free ones would now read U7.
    // Instead no record holds it, and record 0 of ADDER is still the first free one.
    EXPECT_EQ(doc->IsPartsNumberUsed("U7"), 0);
    EXPECT_EQ(doc->m_params.FindFreeRecord("ADDER"), 0);
}

TEST_F(PartAtrbTest, UnchangedOkLeavesTheDrawingAndCancelChangesNothing) {
    CPelkPart* part = Select("ADDER", "U1");
    Number("ADDER", 0) = "U1";
    // The typed U1 already stands in two tables, so this also shows that keeping one's own number
    // is not refused as a number in use.
    Number("SUBTR", 3) = "U1";
    Answer("U1");
    EXPECT_EQ(EditPartAttributes(*part), kAttributesParamsOnly);
    EXPECT_EQ(Number("ADDER", 0), "U1");
    EXPECT_EQ(Number("SUBTR", 3), "U1");

    OnDialog([](CDialog& d) {
        fw::DlgSetText(&d, "1001", "U9");
        fw::DlgPress(&d, "Cancel");
    });
    EXPECT_EQ(EditPartAttributes(*part), 0);
    EXPECT_EQ(part->m_pszPartNumber, "U1");
    EXPECT_EQ(Number("ADDER", 0), "U1");
}

TEST_F(PartAtrbTest, AtMostSevenCharactersCanBeTyped) {
    CPelkPart* part = Select("ADDER", "U1");
    OnDialog([](CDialog& d) {
        CWnd* edit = d.GetDlgItem(1001);
        d.GotoDlgCtrl(edit);
        // Selecting everything makes the first typed letter replace "U1", which would otherwise
        // take two of the seven places. The letters go in as WM_CHAR because an edit control's
        // text limit holds for typing, not for text set by the program; the eighth, H, is dropped.
        edit->SendMessage(EM_SETSEL, 0, -1);
        for (char c : std::string("ABCDEFGH"))
            edit->SendMessage(WM_CHAR, static_cast<WPARAM>(c));
        fw::DlgPress(&d, "OK");
    });
    EXPECT_EQ(EditPartAttributes(*part), 1);
    EXPECT_EQ(part->m_pszPartNumber, "ABCDEFG");
}

TEST_F(PartAtrbTest, ABadCharacterIsRefusedWithAMessageAndTheFieldCanBeCorrected) {
    CPelkPart* part = Select("ADDER", "U1");
    Number("ADDER", 0) = "U1";
    std::vector<std::string> shown;
    bool stayedOpen = false;
    OnDialog([&](CDialog& d) {
        for (const char* bad : {"U 1", "U.1", "U;1", "U,1"}) {
            fw::DlgSetText(&d, "1001", bad);
            fw::DlgPress(&d, "OK");
        }
        // Both the open state and the messages are read before the valid number goes in, since the
        // accepted OK ends the dialog. The four messages therefore belong to the four bad numbers.
        stayedOpen = !d.IsEnded();
        for (const std::string& s : FrameworkBoxes())
            shown.push_back(s);
        fw::DlgSetText(&d, "1001", "U-1");
        fw::DlgPress(&d, "OK");
    });
    EXPECT_EQ(EditPartAttributes(*part), 1);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].find("letters, digits"), std::string::npos) << shown[0];
    EXPECT_EQ(part->m_pszPartNumber, "U-1");
    EXPECT_EQ(Number("ADDER", 0), "U-1");
}

TEST_F(PartAtrbTest, ALongNameBlocksNothingAndPassesThroughWhole) {
    CPelkPart* part = Select("ADDER", "U1");
    part->m_pszPartName = "ADDER_WITH_A_LONG_NAME";
    Answer("U1");
    EXPECT_EQ(EditPartAttributes(*part), kAttributesParamsOnly);
    EXPECT_EQ(part->m_pszPartName, "ADDER_WITH_A_LONG_NAME");
    EXPECT_TRUE(FrameworkBoxes().empty());
}

TEST_F(PartAtrbTest, AnalysisFirstOnASavedSchematicAndTheRefreshOnlyWhileTheDrawingIsSaved) {
    // The analysis runs before the dialog only if the document is unmodified. It runs again
    // afterwards if the number stayed the same and the drawing itself is saved, which includes a
    // document where only parameters changed. Renaming U1 to U4 changes the drawing, so the second
    // row has no closing analysis.
    struct Case {
        const char* what;
        bool modified, paramsOnly;
        const char* number; // typed
        std::vector<std::string> events;
    } cases[] = {
        {"saved, unchanged", false, false, "U1", {"analysis", "dialog", "analysis"}},
        {"saved, renamed", false, false, "U4", {"analysis", "dialog"}},
        {"only parameters changed", true, true, "U1", {"dialog", "analysis"}},
        {"drawing changed", true, false, "U1", {"dialog"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the edit of the previous row's part, so that the new one becomes the selection.
        doc->FinishEdit();
        CPelkPart* part = Select("ADDER", "U1");
        Number("ADDER", 0) = "U1";
        // Has to follow Select, which marks the document as saved and would wipe out the row's
        // setting.
        doc->SetModifiedFlag(c.modified);
        doc->m_bParamsOnlyModified = c.paramsOnly;
        events.clear();
        Answer(c.number);
        const bool renamed = std::string(c.number) != "U1";
        EXPECT_EQ(EditPartAttributes(*part), renamed ? 1 : kAttributesParamsOnly);
        EXPECT_EQ(events, c.events);
        // Only a saved drawing gets the flag that lets the analysis through.
        if (c.modified && !c.paramsOnly) {
            EXPECT_EQ(doc->m_bParamsOnlyModified, 0);
        }
        // Takes back the U4 of the renaming row, so the following rows again start from U1.
        part->m_pszPartNumber = "U1";
        Number("ADDER", 0) = "U1";
    }
}

TEST_F(PartAtrbTest, BlockIsShownAndKeptWithinTheEntrysBlockCount) {
    CPelkPart* part = Select("QUAD", "U1", 1);
    // Blocks count from 0 in the part and from 1 in the dialog: 2 is shown as "3", and the typed 9
    // is cut to 4 and stored as 3.
    part->m_nBlock = 2;
    std::string shown;
    OnDialog([&](CDialog& d) {
        CString s;
        d.GetDlgItemText(1003, s);
        shown = s;
        d.SetDlgItemText(1003, "9"); // beyond the four blocks
        fw::DlgPress(&d, "OK");
    });
    // The number is unchanged, yet the result is 1: another block counts as a change to the
    // drawing.
    EXPECT_EQ(EditPartAttributes(*part), 1);
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(part->m_nBlock, 3) << "clamped to block 4";
}

TEST_F(PartAtrbTest, ChangeParametersOpensTheRegisteredDialogOrSaysWhyNot) {
    int ran = 0;
    ASSERT_TRUE(RegisterParameterDialog("ADDER", [&] { ++ran; }));
    // Only ADDER gets a dialog here. SUBTR has none and is answered with a box naming it, while
    // CNTRST and HIST open nothing and show no box.
    struct Case {
        const char* keyword;
        int ran;
        bool box;
    } cases[] = {{"ADDER", 1, false}, {"SUBTR", 0, true}, {"CNTRST", 0, false}, {"HIST", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        doc->FinishEdit();
        CPelkPart* part = Select(c.keyword, "U1");
        ran = 0;
        boxes.clear();
        // Starts at 1 so that the 0 expected below proves the edit cleared the flag, even though
        // the dialog was cancelled.
        doc->m_bParamsOnlyModified = 1;
        OnDialog([](CDialog& d) {
            fw::DlgPress(&d, "1055");
            fw::DlgPress(&d, "Cancel");
        });
        EXPECT_EQ(EditPartAttributes(*part), 0);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(doc->m_bParamsOnlyModified, 0);
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(c.keyword), std::string::npos) << boxes[0];
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
    // Nothing selected: the keyword is empty and nothing opens.
    doc->FinishEdit();
    // EditPartAttributes needs a part, so the dialog is built directly and given its document by
    // hand.
    CPartAtrb dlg(view);
    dlg.m_pDoc = doc;
    boxes.clear();
    OnDialog([](CDialog& d) {
        fw::DlgPress(&d, "1055");
        fw::DlgPress(&d, "Cancel");
    });
    dlg.DoModal();
    EXPECT_TRUE(boxes.empty());
}

} // namespace
