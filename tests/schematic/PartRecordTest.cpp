// The 1660-byte part record: every field at its offset, the cuts to the
// field widths, the refusal of over-long file paths, reading back into the
// store and the geometry a record gives, and the parts numbers a newly placed
// part receives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ObjTestSupport.h"
#include "schematic/PartRecord.h"
#include "schematic/PelkPart.h"
#include "schematic/SchematicStream.h"

using Bytes = std::vector<BYTE>;

namespace {

// Stores the low byte first, in two's complement for negative values: -300 is 0xFED4 and becomes
// D4 FE.
void Put16(Bytes& b, size_t off, int v) {
    b[off] = static_cast<BYTE>(v & 0xFF);
    b[off + 1] = static_cast<BYTE>((v >> 8) & 0xFF);
}
// Copies the text without its terminator, so the bytes after it keep what the buffer held, which
// is zero in the expected record.
void PutText(Bytes& b, size_t off, const char* s) {
    std::memcpy(&b[off], s, std::strlen(s));
}

// Wires one part to a library entry, a store and a context. The texts, positions and slots all
// differ, so a field written at the wrong offset shows up in the comparison.
class PartRecordFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        entry.name = "BTWLPF_X";
        entry.prefix = "BP01";
        entry.size = CSize(4, 3);
        entry.sides = kPinLeft;
        // This has to come first: it fills the name, number, offsets, rotation, mirror and block
        // from the entry, and would overwrite the values set below.
        part.SetFromLibraryEntry(&entry);
        part.m_pszPartName = "BTWLPF";
        // The number is also the key under which the store exports the slots, so it must match the
        // entry made for BP12 below.
        part.m_pszPartNumber = "BP12";
        part.m_x = 1234, part.m_y = -300, part.m_nLayer = 6;
        part.m_nRotation = 3, part.m_bMirror = 1, part.m_nBlock = 5;
        part.m_nNameOffsetX = 3, part.m_nNameOffsetY = -4;
        part.m_nNumberOffsetX = -7, part.m_nNumberOffsetY = 8;
        PartSlotValues v;
        v.fileA = "C:\\in.txt";
        v.fileB = "D:\\out.txt";
        for (int k = 0; k < 19; ++k)
            v.slots[k] = ("s" + std::to_string(k)).c_str();
        // The two bytes differ, so writing them in the wrong order would be noticed.
        v.scaleFlag = 0x0201;
        store.exports["BP12"] = v;
        ctx.store = &store;
        // The lookup goes by the library name BTWLPF_X, not by the part name BTWLPF; the record
        // stores both.
        ctx.findPart = [this](const char* name) -> const PelkPartEntry* {
            return entry.name == name ? &entry : nullptr;
        };
    }
    FakeEntry entry;
    FakeStore store;
    StreamContext ctx;
    CPelkPart part;
};

} // namespace

TEST_F(PartRecordFixture, EveryFieldAtItsOffset) {
    // Starting from zeros means that the gaps between fields and the tail after offset 1161 are
    // checked to be zero too.
    Bytes expected(1660, 0);
    expected[0] = 8;
    expected[1] = 0x60;
    Put16(expected, 2, 1234);
    Put16(expected, 4, -300);
    expected[10] = 0x07; // rotation 3, mirror bit 2
    expected[11] = 5;
    // The name and the number are each preceded by a length byte: 6 for BTWLPF here, and 4 for
    // BP12 at offset 32.
    expected[12] = 6;
    PutText(expected, 13, "BTWLPF");
    Put16(expected, 28, 3);
    Put16(expected, 30, -4);
    expected[32] = 4;
    PutText(expected, 33, "BP12");
    Put16(expected, 40, -7);
    Put16(expected, 42, 8);
    PutText(expected, 44, "BTWLPF_X");
    PutText(expected, 60, "C:\\in.txt");
    PutText(expected, 160, "D:\\out.txt");
    // Slots are 30 bytes apart, so slot 18 starts at 560 + 540 = 1100.
    for (int k = 0; k < 19; ++k)
        PutText(expected, 560 + 30 * static_cast<size_t>(k), ("s" + std::to_string(k)).c_str());
    Put16(expected, 1160, 0x0201);

    Bytes out;
    ASSERT_EQ(part.WriteRecord(out, nullptr, ctx), 1);
    EXPECT_EQ(out, expected);

    // Relative to an origin.
    Bytes rel;
    // The origin is subtracted from the position: 1234 - 1000 = 234 and -300 - (-400) = 100.
    CPoint origin(1000, -400);
    ASSERT_EQ(part.WriteRecord(rel, &origin, ctx), 1);
    EXPECT_EQ(rel[2], 234);
    EXPECT_EQ(rel[3], 0);
    EXPECT_EQ(rel[4], 100);
}

TEST_F(PartRecordFixture, ReadsBackIntoTheStoreAndTheLibraryGeometry) {
    Bytes rec;
    ASSERT_EQ(part.WriteRecord(rec, nullptr, ctx), 1);
    // The cursor starts after the first byte, because ReadRecord receives that byte separately as
    // its second argument.
    SchematicLayout::ByteCursor in(SchematicLayout::ByteView(rec.data() + 1, rec.size() - 1));
    CPelkPart back;
    // On reading, the point is added, the reverse of writing: 1234 + 10 = 1244 and -300 + 20 =
    // -280.
    CPoint paste(10, 20);
    ASSERT_EQ(back.ReadRecord(in, 8, &paste, ctx), 1);
    EXPECT_EQ(back.GetPosition(), CPoint(1244, -280));
    EXPECT_EQ(back.m_nLayer, 6);
    EXPECT_EQ(back.m_nRotation, 3);
    EXPECT_TRUE(back.m_bMirror);
    EXPECT_EQ(back.m_nBlock, 5);
    EXPECT_EQ(back.m_pszPartName, "BTWLPF");
    EXPECT_EQ(back.m_pszPartNumber, "BP12");
    EXPECT_EQ(back.m_nNameOffsetY, -4);
    EXPECT_EQ(back.m_nNumberOffsetX, -7);
    // The entry is found again through ctx.findPart, using the library name in the record, and the
    // size and pin sides below are derived from it.
    EXPECT_EQ(back.m_pLibEntry, &entry);
    // Rotation 3: width and height exchanged (41 x 31 -> 31 x 41); the left
    // pins turned up three times come to the bottom, then left and right
    // exchanged for the mirror (bottom stays).
    EXPECT_EQ(back.m_cx, 31);
    EXPECT_EQ(back.m_cy, 41);
    EXPECT_EQ(back.m_nPinSides, kPinBottom);
    EXPECT_EQ(back.m_nFlags, 0u);

    // The parameters do not stay in the part: reading passes them to the store in a single import
    // under the keyword and parts number from the record.
    ASSERT_EQ(store.imports.size(), 1u);
    const FakeStore::Import& imp = store.imports[0];
    EXPECT_EQ(imp.keyword, "BTWLPF");
    EXPECT_EQ(imp.partsNo, "BP12");
    EXPECT_EQ(imp.values.fileA, "C:\\in.txt");
    EXPECT_EQ(imp.values.fileB, "D:\\out.txt");
    for (int k = 0; k < 19; ++k)
        EXPECT_EQ(imp.values.slots[k], ("s" + std::to_string(k)).c_str()) << k;
    EXPECT_EQ(imp.values.scaleFlag, 0x0201);
}

// Without the mirror, one turn takes the left pins to the top and exchanges 41 x 31 to 31 x 41.
TEST_F(PartRecordFixture, RotationOneTurnsTheLibraryShape) {
    part.m_nRotation = 1, part.m_bMirror = 0;
    Bytes rec;
    ASSERT_EQ(part.WriteRecord(rec, nullptr, ctx), 1);
    SchematicLayout::ByteCursor in(SchematicLayout::ByteView(rec.data() + 1, rec.size() - 1));
    CPelkPart back;
    ASSERT_EQ(back.ReadRecord(in, 8, nullptr, ctx), 1);
    EXPECT_EQ(back.m_cx, 31);
    EXPECT_EQ(back.m_cy, 41);
    EXPECT_EQ(back.m_nPinSides, kPinTop);
}

TEST_F(PartRecordFixture, FieldsAreCutAtWholeCharacters) {
    PartSlotValues& v = store.exports["BP12"];
    v.slots[0] = std::string(40, '9').c_str();
    // A slot holds 29 bytes and a terminator. Cutting these 30 bytes at 29 would split the last
    // two-byte character, so it is dropped whole and 28 remain.
    v.slots[1] = (std::string(28, 'a') + "\x82\xA0").c_str(); // 30 bytes
    v.slots[2] = std::string(29, 'b').c_str();                // exactly fits
    part.m_pszPartName = "ABCDEFGHIJKLMNOPQRST";
    part.m_pszPartNumber = "ABCDEF\x82\xA0";
    // The store is asked with the full parts number, not the cut one, so the slots must also be
    // filed under this key. Adding it leaves the reference v valid, since std::map does not move
    // its elements.
    store.exports["ABCDEF\x82\xA0"] = v;
    Bytes rec;
    ASSERT_EQ(part.WriteRecord(rec, nullptr, ctx), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[560])), std::string(29, '9'));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[590])), std::string(28, 'a'));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[620])), std::string(29, 'b'));
    EXPECT_EQ(rec[12], 15);
    // A name that fills its 15 bytes has no terminator, so the length is given explicitly; the
    // next byte already belongs to the name offset.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&rec[13]), 15), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(rec[32], 6); // the double-byte character would end at byte 8
}

// The first path field is 100 bytes long, so 99 characters and a terminator fit. One more makes
// the write fail instead of storing a path that names another file.
TEST_F(PartRecordFixture, OverlongFilePathsAreReportedNotCut) {
    store.exports["BP12"].fileA = std::string(99, 'p').c_str();
    Bytes rec;
    ASSERT_EQ(part.WriteRecord(rec, nullptr, ctx), 1);
    EXPECT_EQ(rec[60 + 98], 'p');
    EXPECT_EQ(rec[60 + 99], 0);

    store.exports["BP12"].fileA = std::string(100, 'p').c_str();
    // The buffer still holds the record written above; emptying it lets the check below show that
    // a refused write appends nothing.
    rec.clear();
    EXPECT_EQ(part.WriteRecord(rec, nullptr, ctx), 0);
    EXPECT_TRUE(rec.empty());
    ASSERT_EQ(ctx.problems.size(), 1u);
    EXPECT_NE(ctx.problems[0].find("part BP12 (BTWLPF) is too long to be saved (100 characters, "
                                   "at most 99)"),
              std::string::npos)
        << ctx.problems[0];

    // The first path is made acceptable again so that the refusal comes from the second one, whose
    // 400 bytes from offset 160 hold 399 characters.
    store.exports["BP12"].fileA = "";
    store.exports["BP12"].fileB = std::string(400, 'q').c_str();
    ctx.problems.clear();
    EXPECT_EQ(part.WriteRecord(rec, nullptr, ctx), 0);
    EXPECT_NE(ctx.problems[0].find("at most 399"), std::string::npos);

    // The file writer stops there and says so.
    std::vector<CPelkObj*> list = {&part};
    part.m_x = 100, part.m_y = 100;
    StreamWriteResult w = WriteSchematicFile({&list}, SchematicHeader(), CSize(640, 400), ctx);
    EXPECT_FALSE(w.ok);
    // The direct write above had already left one problem in the list, and the count is still one
    // after the file writer fails on the same part.
    EXPECT_EQ(ctx.problems.size(), 1u);
}

TEST_F(PartRecordFixture, PartsOfTypesWithoutParametersStoreZeros) {
    // ExportSlots returns false for this number. That is not an error: the record is still written
    // in full, with zeros from offset 60 on.
    part.m_pszPartNumber = "G1"; // the store has nothing for it
    Bytes rec;
    ASSERT_EQ(part.WriteRecord(rec, nullptr, ctx), 1);
    for (size_t i = 60; i < 1660; ++i)
        ASSERT_EQ(rec[i], 0) << i;
}

TEST(PartRecordDecode, LengthsAboveTheFieldCountAsTheField) {
    Bytes rec(1660, 0);
    rec[0] = 8;
    // A stored length is not trusted beyond its field: 20 is read as 15 for the name, and 9 as 7
    // for the number.
    rec[12] = 20;
    std::memset(&rec[13], 'N', 15);
    rec[28] = 'X'; // the byte after the name field is not part of it
    rec[32] = 9;
    std::memset(&rec[33], 'M', 7);
    std::memset(&rec[44], 'L', 16); // no terminator in the library name field
    PartRecordFields f;
    std::string problem;
    ASSERT_TRUE(DecodePartRecord(SchematicLayout::ByteView(rec), f, problem));
    EXPECT_EQ(f.partName, std::string(15, 'N').c_str());
    EXPECT_EQ(f.partNumber, "MMMMMMM");
    EXPECT_EQ(f.libName, std::string(16, 'L').c_str());
    // One byte short of 1660 is enough for the record to be refused.
    EXPECT_FALSE(DecodePartRecord(SchematicLayout::ByteView(rec.data(), 1659), f, problem));
}

// The expected values fit this pattern: the first two characters of the prefix, then at most two
// digits of the count, cut to the prefix's length. ADX with 123 gives AD12, cut to AD1. A prefix
// starting with a minus gives no number.
TEST(PartNumbering, FromTheReferencePrefix) {
    struct Case {
        const char* prefix;
        int partCount;
        std::vector<std::string> used;
        const char* expected;
    } cases[] = {
        {"-", 5, {}, ""},
        {"-PWR", 5, {}, ""},
        {"AD01", 5, {}, "AD5"},
        {"AD01", 5, {"AD5"}, "AD86"},
        {"AD01", 5, {"AD5", "AD86"}, "AD87"},
        {"AD01", 123, {}, "AD12"}, // the first two digits only
        {"R001", 0, {}, "R00"},
        {"ADX", 123, {}, "AD1"}, // cut to the prefix's length
        {"U", 5, {}, "U"},       // no room for digits
        {"U", 5, {"U"}, "U"},    // and no other candidate: the search ends
        {"AB", 3, {"AB"}, "AB"},
    };
    for (const Case& c : cases) {
        FakeEntry entry;
        entry.prefix = c.prefix;
        FakeStore store;
        store.used = c.used;
        CPelkPart p;
        // Nonzero values are set beforehand so that the checks below prove that placing a part
        // resets them.
        p.m_nRotation = 2, p.m_bMirror = 1, p.m_nBlock = 4;
        p.SetFromLibraryEntry(&entry, c.partCount, &store);
        EXPECT_EQ(p.m_pszPartNumber, c.expected) << c.prefix << " " << c.partCount;
        EXPECT_EQ(p.m_nRotation, 0);
        EXPECT_FALSE(p.m_bMirror);
        EXPECT_EQ(p.m_nBlock, 0);
    }
}

TEST(PartNumbering, SearchIsBoundedWhenEveryNumberIsTaken) {
    FakeEntry entry;
    entry.prefix = "AD01";
    FakeStore store;
    // With every candidate refused, the search must still end; it falls back to the first
    // candidate, AD followed by the count 5.
    store.allUsed = true;
    CPelkPart p;
    p.SetFromLibraryEntry(&entry, 5, &store);
    EXPECT_EQ(p.m_pszPartNumber, "AD5"); // the first candidate; the duplicate is refused later
}

TEST(PartNumbering, FillsShapeAndTextsFromTheEntry) {
    FakeEntry entry;
    entry.size = CSize(6, 2);
    entry.sides = kPinTop | kPinRight;
    CPelkPart p;
    // A null entry is accepted and leaves the part without a library entry, and so not valid.
    p.SetFromLibraryEntry(nullptr); // nothing changes
    EXPECT_EQ(p.m_pLibEntry, nullptr);
    EXPECT_FALSE(p.IsValid());
    p.SetFromLibraryEntry(&entry);
    // Each library unit is ten drawing units, plus one for the closing edge: 6 gives 61 and 2
    // gives 21.
    EXPECT_EQ(p.m_cx, 61);
    EXPECT_EQ(p.m_cy, 21);
    EXPECT_EQ(p.m_nPinSides, kPinTop | kPinRight);
    EXPECT_EQ(p.m_pszPartName, "ADDER");
    EXPECT_EQ(p.m_nNameOffsetX, 2);
    EXPECT_EQ(p.m_nNameOffsetY, 20);
    EXPECT_EQ(p.m_nNumberOffsetX, 2);
    EXPECT_EQ(p.m_nNumberOffsetY, 10);
    EXPECT_TRUE(p.IsValid());
}
