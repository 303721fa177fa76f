// Copy and paste through the clipboard: the private format carries objects
// and their parameters; plain text becomes labels, tags or comments.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "fw/core/clipboard.h"
#include "fw/dlg/DlgStyles.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "schematic/PelkPartEntry.h"

namespace {

// Library entry for the one part type used here. Its size and pin sides give a part at (300, 300)
// the bounds (250, 270, 310, 300), on which the selection rectangle expected after the paste
// depends.
class AdderEntry : public PelkPartEntry {
  public:
    std::string GetName() const override { return "ADDER"; }
    std::string GetRefPrefix() const override { return "-"; }
    CSize GetSize() const override { return CSize(4, 3); }
    int GetSideFlags() const override { return kPinLeft | kPinRight; }
    int GetPinCount() const override { return 0; }
    DWORD GetPinType(int) const override { return 0xFFFFFFFF; }
};

// Holds what the documents of a test reach through their hooks: the library entry and the list of
// message texts. The documents are locals of the test body, so the fixture outlives them and the
// captured this stays valid.
struct DocClipboard : ::testing::Test {
    AdderEntry adder;
    std::vector<std::string> boxes;

    // The clipboard outlives the test: leave it empty.
    void TearDown() override {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }

    void Hook(CPelkDoc& doc) {
        doc.m_pfnFindPart = [this](const char* name) -> const PelkPartEntry* {
            return std::strcmp(name, "ADDER") == 0 ? &adder : nullptr;
        };
        doc.m_pfnMessageBox = [this](const char* text, UINT) {
            // Records the text, so tests can count the boxes and no window waits for an answer.
            boxes.push_back(text);
            return IDOK;
        };
    }
    void Populate(CPelkDoc& doc) {
        auto* wire = new CPelkWire;
        wire->SetPosition(CPoint(20, 20));
        wire->SetEndPoint(CPoint(100, 20));
        // An ASSERT that fails in this helper leaves only the helper; the test body goes on.
        ASSERT_EQ(doc.AddNewObject(wire), 1);
        doc.FinishEdit();
        auto* part = new CPelkPart;
        part->SetFromLibraryEntry(&adder);
        part->m_pszPartNumber = "A1";
        part->SetPosition(CPoint(300, 300));
        ASSERT_EQ(doc.AddNewObject(part), 1);
        doc.FinishEdit();
        // p is a copy, so the new str[9] reaches the store only through SetParams.
        BlockParams p = doc.m_params.GetParams<BlockParams>("ADDER", "A1");
        p.str[9] = "7";
        doc.m_params.SetParams("ADDER", p, "A1");
    }
    static void PutText(const std::string& text) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
        GlobalUnlock(h);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // From here on the clipboard owns h, so it is not freed here.
        SetClipboardData(CF_TEXT, h);
        CloseClipboard();
    }
    static std::vector<BYTE> Bytes(const std::string& s) {
        // Takes the length of the string, so an embedded NUL is passed on.
        return std::vector<BYTE>(s.begin(), s.end());
    }
    // Collects in list order and leaves out other object types. The result does not tell a label
    // from a tag or a comment.
    static std::vector<std::string> Texts(CPelkDoc& doc) {
        std::vector<std::string> t;
        for (CPelkObj* o : doc.GetFloatingList()) {
            if (o->GetType() == kPelkTypeLabel)
                t.push_back(static_cast<CPelkLabel*>(o)->m_pszText.str());
            if (o->GetType() == kPelkTypeTag)
                t.push_back(static_cast<CPelkTag*>(o)->m_pszText.str());
            if (o->GetType() == kPelkTypeComment)
                t.push_back(static_cast<CPelkComment*>(o)->m_pszText.str());
        }
        return t;
    }
};

TEST_F(DocClipboard, CopiedObjectsPasteElsewhereWithTheirParameters) {
    CPelkDoc src;
    Hook(src);
    Populate(src);
    ASSERT_EQ(src.SelectObjectsInRect(CRect(0, 0, 400, 400)), 2);
    // Wire bounds (18, 18, 102, 22) and part bounds (250, 270, 310, 300): origin (20, 20).
    EXPECT_EQ(src.m_ptRef, CPoint(20, 20));
    src.CopySelection(0);
    src.FinishEdit();
    EXPECT_TRUE(IsPasteAvailable());

    CPelkDoc dst;
    Hook(dst);
    dst.m_nEditLayer = 3;
    // Paste moves the origin of the copy to the given point: (20, 20) to (500, 500) adds 480 both
    // ways, so the wire ends at (580, 500) and the part lands at (780, 780).
    dst.PasteClipboard(CPoint(500, 500), 6);
    // dst was empty, so the warning comes with a pasted part even when no duplicate exists.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "Change the Parts Number of pasted component.   \r\nDuplicated Parts Number "
              "may cause problem!!  ");
    EXPECT_EQ(dst.m_nEditState, kEditMulti | kEditNew | kEditChanged);
    EXPECT_TRUE(dst.IsModified());
    ASSERT_EQ(dst.GetFloatingList().size(), 2u);
    const CPelkObj* wire = dst.GetFloatingList()[0];
    const CPelkObj* part = dst.GetFloatingList()[1];
    EXPECT_EQ(wire->GetPosition(), CPoint(500, 500));
    EXPECT_EQ(static_cast<const CPelkLine*>(wire)->GetEndPoint(), CPoint(580, 500));
    EXPECT_EQ(part->GetPosition(), CPoint(780, 780));
    EXPECT_EQ(part->m_nLayer, 3);
    // The bounds of the wire become (498, 498, 582, 502) and those of the part (730, 750, 790,
    // 780); this is their union.
    EXPECT_EQ(dst.m_rcSelection, CRect(498, 498, 790, 780));
    EXPECT_STREQ(dst.m_params.GetParams<BlockParams>("ADDER", "A1").str[9].c_str(), "7");
    dst.FinishEdit();
    EXPECT_EQ(dst.GetUndoCount(), 1);

    // Pasting into the source itself: A1's record is claimed and stays as it is.
    BlockParams p = src.m_params.GetParams<BlockParams>("ADDER", "A1");
    // Differs from the "7" on the clipboard, so an overwritten record would show.
    p.str[9] = "9";
    src.m_params.SetParams("ADDER", p, "A1");
    src.PasteClipboard(CPoint(0, 600), 6);
    EXPECT_EQ(src.GetFloatingList().size(), 2u);
    EXPECT_STREQ(src.m_params.String("ADDER", 0, 9)->c_str(), "9");
    // Record 0 belongs to A1 and 1 is still free: the paste claimed no second record.
    EXPECT_EQ(src.m_params.FindFreeRecord("ADDER"), 1);
}

TEST_F(DocClipboard, PasteIsRefusedWhileAnEditIsPending) {
    CPelkDoc doc;
    Hook(doc);
    PutText("AB\r\n");
    // Without FinishEdit the junction stays pending, and the paste has to leave it alone in the
    // floating list.
    ASSERT_EQ(doc.AddNewObject(new CPelkJunc), 1);
    doc.PasteClipboard(CPoint(0, 0), 4);
    EXPECT_EQ(doc.GetFloatingList().size(), 1u);
    doc.FinishEdit();
    doc.PasteClipboard(CPoint(40, 50), 4);
    ASSERT_EQ(Texts(doc), std::vector<std::string>{"AB"});
    EXPECT_EQ(doc.m_nEditState, kEditSingle | kEditNew | kEditChanged);
    EXPECT_EQ(doc.GetFloatingList()[0]->GetPosition(), CPoint(40, 50));
}

TEST_F(DocClipboard, PlainTextLines) {
    const std::string lead = "\x82";
    const std::string kanji = "\x82\xA0";
    struct Case {
        int kind;
        std::string text;
        std::vector<std::string> want;
    } cases[] = {
        // CR ends a line, LF is skipped, empty lines take no place, tabs become blanks.
        {4, "AB\r\n\r\nCD\tE\r\nF", {"AB", "CD E", "F"}},
        // Labels and tags keep 10 bytes and skip lines with double-byte text.
        {4, "0123456789ABC\r\nX" + kanji + "\r\nY", {"0123456789", "Y"}},
        {5, "TAG1\r\n" + kanji + "\r\n", {"TAG1"}},
        // ... also when the double-byte character comes after the tenth byte.
        {4, "0123456789" + kanji + "\r\nZ", {"Z"}},
        // A NUL ends the paste after its line.
        {5, std::string("A\0B\r\nC", 6), {"A"}},
        // Comments keep 63 bytes, double-byte characters whole.
        {6, std::string(70, 'x'), {std::string(63, 'x')}},
        {6, std::string(62, 'x') + kanji + "yy", {std::string(62, 'x')}},
        {6, std::string(61, 'x') + kanji + "yy", {std::string(61, 'x') + kanji}},
        {6, "ab" + lead, {"ab"}}, // a lead byte without its trail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CPelkDoc doc;
        ASSERT_EQ(doc.PasteText(Bytes(c.text), c.kind, CPoint(100, 200)), 1);
        // The double-byte comment cases turn on the 63-byte limit: 61 + 2 = 63 fits whole, while
        // 62 + 2 = 64 drops the character and the text after it.
        EXPECT_EQ(Texts(doc), c.want);
        // Lines that yield no object take no row: in the second case Y is the third line but lands
        // at 200 + 10 = 210. Comments use rows of 20.
        const int step = c.kind == 6 ? 20 : 10;
        for (size_t i = 0; i < doc.GetFloatingList().size(); ++i)
            EXPECT_EQ(doc.GetFloatingList()[i]->GetPosition(),
                      CPoint(100, 200 + step * static_cast<int>(i)));
        // PasteText alone does not set kEditChanged; a paste through PasteClipboard does.
        EXPECT_EQ(doc.m_nEditState,
                  c.want.size() == 1 ? kEditSingle | kEditNew : kEditMulti | kEditNew);
    }
    CPelkDoc doc;
    ASSERT_EQ(doc.PasteText(Bytes("only a comment"), 6, CPoint(0, 0)), 1);
    EXPECT_EQ(doc.GetFloatingList()[0]->m_nStyle, 1);
    EXPECT_EQ(doc.PasteText(Bytes("more"), 6, CPoint(0, 0)), 0); // an edit is pending
}

} // namespace
