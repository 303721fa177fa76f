// The schematic stream byte for byte: header records, one record of each
// object type, clipboard data, the sheet-margin filter, and a schematic of
// every object kind that reads back and writes again to the same bytes.
// Expected bytes are written out from the record tables of the format.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ObjTestSupport.h"
#include "schematic/PelkObjects.h"
#include "schematic/SchematicStream.h"

using Bytes = std::vector<BYTE>;

namespace {

// Sets each header byte by position, independently of the encoder. The magic is zero-padded to 34
// bytes and the sheet code lands at byte 34. The rectangle's left and top stay zero at 35 to 38,
// b39 to b42 hold its right and bottom, low byte first, and the mask and edit layer sit at 43 and
// 45.
Bytes HeaderBytes(BYTE code, BYTE b39, BYTE b40, BYTE b41, BYTE b42, BYTE mask, BYTE edit) {
    Bytes h = {9,   0x20, 'R', 'Z', ' ', 'D', 'A', 'T', 'A', ' ',  'F',
               'I', 'L',  'E', ' ', '$', '0', '0', '0', '1', 0x1A, 0x00};
    h.resize(34, 0);
    h.push_back(code);
    h.insert(h.end(), {0, 0, 0, 0, b39, b40, b41, b42, mask, 0, edit, 0});
    h.resize(60, 0);
    return h;
}

// WriteRecord must return 1 even for an object that is not stored, so callers recognise that case
// by the empty result. Without an origin the coordinates go out unchanged.
Bytes Record(const CPelkObj& o, const CPoint* origin = nullptr) {
    StreamContext ctx;
    Bytes out;
    EXPECT_EQ(o.WriteRecord(out, origin, ctx), 1);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(StreamHeader, PresetAndFreeSheet) {
    SchematicHeader preset;
    preset.sheetCode = 1;
    preset.rect = CRect(0, 0, 777, 555); // a preset stores no size
    preset.layerMask = 0x0B;
    preset.editLayer = 3;
    EXPECT_EQ(EncodeSchematicHeader(preset, false), HeaderBytes(1, 0, 0, 0, 0, 0x0B, 3));

    SchematicHeader free;
    free.sheetCode = 255;
    free.rect = CRect(0, 0, 2500, 1800); // 0x09C4 x 0x0708
    free.layerMask = 0xFF;
    free.editLayer = 0;
    EXPECT_EQ(EncodeSchematicHeader(free, false),
              HeaderBytes(255, 0xC4, 0x09, 0x08, 0x07, 0xFF, 0));
}

// The second byte holds the layer in its high four bits: layer 2 gives 0x20, layer 15 gives 0xF0.
// Coordinates are signed 16-bit words, low byte first, so 300 (0x012C) becomes 2C 01 and -5
// becomes FB FF. Lines carry a second point, hence 10 bytes instead of 6.
TEST(StreamRecords, OneOfEachType) {
    CPelkJunc j;
    j.m_x = 300, j.m_y = -5, j.m_nLayer = 2;
    EXPECT_EQ(Record(j), (Bytes{0, 0x20, 0x2C, 0x01, 0xFB, 0xFF}));

    CPelkEntry e;
    e.m_x = 40, e.m_y = 50, e.m_nLayer = 1, e.m_nStyle = 3;
    EXPECT_EQ(Record(e), (Bytes{1, 0x13, 40, 0, 50, 0}));

    CPelkBus b;
    b.m_x = 10, b.m_y = 20, b.m_x2 = 300, b.m_y2 = 20;
    EXPECT_EQ(Record(b), (Bytes{2, 0, 10, 0, 20, 0, 0x2C, 0x01, 20, 0}));

    CPelkWire w;
    w.m_x = 10, w.m_y = 10, w.m_x2 = 10, w.m_y2 = 400, w.m_nLayer = 4;
    EXPECT_EQ(Record(w), (Bytes{3, 0x40, 10, 0, 10, 0, 10, 0, 0x90, 0x01}));

    CPelkDash d;
    d.m_x = 1, d.m_y = 2, d.m_x2 = 3, d.m_y2 = 4, d.m_nLayer = 15;
    EXPECT_EQ(Record(d), (Bytes{4, 0xF0, 1, 0, 2, 0, 3, 0, 4, 0}));

    // A label's style 1 appears as 0x08, whereas entries and tags store their style number as it
    // is; with layer 1 that makes 0x18. The length byte is followed by 11 zero-filled text bytes,
    // so the record has 18 bytes whatever the text.
    CPelkLabel l;
    l.m_x = 100, l.m_y = 200, l.m_nLayer = 1, l.m_nStyle = 1;
    l.SetText("NET1");
    EXPECT_EQ(Record(l),
              (Bytes{5, 0x18, 100, 0, 200, 0, 4, 'N', 'E', 'T', '1', 0, 0, 0, 0, 0, 0, 0}));

    CPelkTag t;
    t.m_x = 5, t.m_y = 6, t.m_nStyle = 2;
    t.SetText("IN");
    EXPECT_EQ(Record(t), (Bytes{6, 0x02, 5, 0, 6, 0, 2, 'I', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The style sits at byte 12 here, not in the second byte. Bytes 10 and 11 give the length of
    // the whole record, 14 + 3 = 17, and byte 13 that of the text, which has no ending zero.
    CPelkComment c;
    c.m_x = 20, c.m_y = 30, c.m_nLayer = 3, c.m_nStyle = 1;
    c.SetText("Hi!");
    EXPECT_EQ(Record(c), (Bytes{16, 0x30, 20, 0, 30, 0, 0, 0, 0, 0, 17, 0, 1, 3, 'H', 'i', '!'}));
}

// Limits count bytes, not characters: 10 for labels and tags, 63 for comments. An empty tag,
// unlike an empty label, still takes its full 18 bytes.
TEST(StreamRecords, EmptyTextsAndTextLimits) {
    CPelkLabel l;
    CPelkComment c;
    EXPECT_TRUE(Record(l).empty()); // not stored, and no failure
    EXPECT_TRUE(Record(c).empty());
    CPelkTag t;
    EXPECT_EQ(Record(t), (Bytes{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    c.SetText(std::string(80, 'x').c_str());
    Bytes rec = Record(c);
    ASSERT_EQ(rec.size(), 14u + 63u);
    EXPECT_EQ(rec[10], 77);
    EXPECT_EQ(rec[13], 63);

    // A double-byte character that would be cut in half is left out whole.
    l.SetText("ABCDEFGHI\x82\xA0");
    // The text has 9 + 2 = 11 bytes. A cut at 10 would keep the lead byte 0x82 alone, so 9 remain
    // and byte 16, the tenth of the text field, is zero.
    rec = Record(l);
    EXPECT_EQ(rec[6], 9);
    EXPECT_EQ(rec[16], 0);
    c.SetText((std::string(62, 'x') + "\x88\x9F").c_str());
    rec = Record(c);
    EXPECT_EQ(rec.size(), 14u + 62u);
    t.SetText("ABCDEFGH\x82\xA0"); // exactly 10 bytes: kept whole
    EXPECT_EQ(Record(t)[6], 10);
}

// Clipboard coordinates are relative to the copy's origin, and a single byte 255 closes the data.
// With the origin at (100, 200), the wire's start (110, 220) is stored as (10, 20) and the
// junction's x of 90 as -10.
TEST(StreamClipboard, RelativeRecordsAndEndRecord) {
    CPelkWire w;
    w.m_x = 110, w.m_y = 220, w.m_x2 = 150, w.m_y2 = 220;
    CPelkJunc j;
    j.m_x = 90, j.m_y = 220;
    StreamContext ctx;
    StreamWriteResult r =
        WriteClipboardData({&w, &j}, CRect(-10, 0, 50, 20), CPoint(100, 200), ctx);
    ASSERT_TRUE(r.ok);
    Bytes expected = HeaderBytes(255, 50, 0, 20, 0, 0, 0);
    // HeaderBytes takes no left edge, so it is patched in: -10 is 0xFFF6, stored as F6 FF.
    expected[35] = 0xF6, expected[36] = 0xFF; // left -10
    expected =
        Concat({expected, {3, 0, 10, 0, 20, 0, 50, 0, 20, 0}, {0, 0, 0xF6, 0xFF, 20, 0}, {255}});
    EXPECT_EQ(r.bytes, expected);

    // Pasted at (300, 400): every object at its offset from the copy's origin.
    StreamContext rctx;
    CPoint paste(300, 400);
    StreamReadResult back = ReadSchematicStream(SchematicLayout::ByteView(r.bytes), &paste, rctx);
    ASSERT_TRUE(back.ok);
    // Pasting moves the objects but not the header's rectangle, whose left edge must be read back
    // as a signed number.
    EXPECT_TRUE(back.header.rect == CRect(-10, 0, 50, 20));
    ASSERT_EQ(back.objects.size(), 2u);
    auto* pw = static_cast<CPelkWire*>(back.objects[0].get());
    EXPECT_EQ(pw->GetPosition(), CPoint(310, 420));
    EXPECT_EQ(pw->GetEndPoint(), CPoint(350, 420));
    EXPECT_EQ(back.objects[1]->GetPosition(), CPoint(290, 420));
    EXPECT_EQ(back.consumed, r.bytes.size());
}

// The wire (2, 2) - (8, 2) lies wholly in the margin and is dropped. The one at y 20 starts in the
// margin but runs on to x 50, so it stays, unclipped. The deleted wire is well inside the sheet,
// which leaves its flag as the only reason to omit it.
TEST(StreamFile, SheetMarginAndDeletedObjectsAreLeftOut) {
    CPelkWire inMargin, crossing, deleted;
    inMargin.m_x = 2, inMargin.m_y = 2, inMargin.m_x2 = 8, inMargin.m_y2 = 2;
    crossing.m_x = 2, crossing.m_y = 20, crossing.m_x2 = 50, crossing.m_y2 = 20;
    deleted.m_x = 100, deleted.m_y = 100, deleted.m_x2 = 200, deleted.m_y2 = 100;
    deleted.m_nFlags = kPelkDeleted;
    std::vector<CPelkObj*> level0 = {&inMargin, &crossing}, level1 = {&deleted};
    SchematicHeader h;
    h.sheetCode = 1;
    StreamContext ctx;
    StreamWriteResult r = WriteSchematicFile({&level0, &level1}, h, CSize(1000, 750), ctx);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.bytes, Concat({HeaderBytes(1, 0, 0, 0, 0, 0xFF, 0),
                               {3, 0, 2, 0, 20, 0, 50, 0, 20, 0}})); // saved whole
}

// A horizontal wire is read with its left end first, so (50, 30) - (10, 30) comes back swapped.
// Writing such a wire again therefore gives other bytes than those read.
TEST(StreamFile, ReadsHorizontalLinesInNormalForm) {
    Bytes file = Concat({HeaderBytes(0, 0, 0, 0, 0, 0xFF, 0),
                         {3, 0, 50, 0, 30, 0, 10, 0, 30, 0},
                         {3, 0, 30, 0, 40, 0, 10, 0, 10, 0}});
    StreamContext ctx;
    StreamReadResult r = ReadSchematicStream(SchematicLayout::ByteView(file), nullptr, ctx);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.objects.size(), 2u);
    auto* w = static_cast<CPelkWire*>(r.objects[0].get());
    EXPECT_EQ(w->GetPosition(), CPoint(10, 30));
    EXPECT_EQ(w->GetEndPoint(), CPoint(50, 30));
    auto* s = static_cast<CPelkWire*>(r.objects[1].get()); // slanted: as stored
    EXPECT_EQ(s->GetPosition(), CPoint(30, 40));
}

TEST(StreamFile, EditLayerFallsBackWhenNotVisible) {
    // maskLo and maskHi go to header bytes 43 and 44; mask and editLayer are what the reader must
    // deliver. Each mask bit shows one layer, so 0x0B means layers 0, 1 and 3. An edit layer that
    // fails the check resets both values, the mask to 0xFF and the layer to 0.
    struct Case {
        BYTE maskLo, maskHi, edit;
        WORD mask, editLayer;
    } cases[] = {
        {0x0B, 0, 3, 0x0B, 3},    // layer 3 shown: kept
        {0x0B, 0, 2, 0xFF, 0},    // layer 2 hidden
        {0xFF, 0, 9, 0xFF, 0},    // outside 0..8
        {0xFF, 0x01, 8, 0xFF, 0}, // the mask keeps 8 bits, so layer 8 always fails
        {0x0F, 0x01, 1, 0x0F, 1}, // high byte dropped
    };
    for (const Case& c : cases) {
        Bytes file = HeaderBytes(0, 0, 0, 0, 0, c.maskLo, c.edit);
        file[44] = c.maskHi;
        StreamContext ctx;
        StreamReadResult r = ReadSchematicStream(SchematicLayout::ByteView(file), nullptr, ctx);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.header.layerMask, c.mask) << int(c.edit);
        EXPECT_EQ(r.header.editLayer, c.editLayer) << int(c.edit);
    }
}

// A header among the objects is stepped over as a whole record and its contents ignored: the sheet
// code stays 0, not 3, and the junction after it is still found.
TEST(StreamFile, SecondHeaderIsSkippedAndNoEndRecordIsNeeded) {
    Bytes file = Concat({HeaderBytes(0, 0, 0, 0, 0, 0xFF, 0),
                         {0, 0, 10, 0, 10, 0},
                         HeaderBytes(3, 0, 0, 0, 0, 0, 0),
                         {0, 0, 20, 0, 20, 0}});
    StreamContext ctx;
    StreamReadResult r = ReadSchematicStream(SchematicLayout::ByteView(file), nullptr, ctx);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.header.sheetCode, 0);
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(r.objects[1]->GetPosition(), CPoint(20, 20));
    EXPECT_TRUE(ctx.problems.empty());
}

// The bytes can only match if the input already has the form the reader produces: the horizontal
// bus runs left to right, and mask 0x87 shows layers 0, 1, 2 and 7, so edit layer 2 is not reset.
TEST(StreamFile, EveryObjectKindRoundTripsToTheSameBytes) {
    FakeEntry entry;
    entry.name = "BTWLPF";
    entry.prefix = "BP01";
    FakeStore store;
    // The part's values live in the store, not in the object: the writer fetches them by part
    // number and the reader hands them back as an import.
    PartSlotValues v;
    v.slots[0] = "1";
    v.slots[1] = "1500";
    store.exports["BP7"] = v;

    CPelkJunc j;
    j.m_x = 100, j.m_y = 100, j.m_nLayer = 1;
    CPelkEntry e;
    e.m_x = 120, e.m_y = 130, e.m_nStyle = 2;
    CPelkBus b;
    b.m_x = 20, b.m_y = 300, b.m_x2 = 400, b.m_y2 = 300;
    CPelkWire w;
    w.m_x = 30, w.m_y = 40, w.m_x2 = 90, w.m_y2 = 70;
    CPelkDash d;
    d.m_x = 50, d.m_y = 50, d.m_x2 = 50, d.m_y2 = 90, d.m_nLayer = 7;
    CPelkLabel l;
    l.m_x = 200, l.m_y = 210, l.m_nStyle = 1;
    l.SetText("CLK");
    CPelkTag t;
    t.m_x = 220, t.m_y = 230, t.m_nStyle = 3;
    t.SetText("OUT");
    CPelkComment c;
    c.m_x = 240, c.m_y = 250;
    c.SetText("comment \x88\x9F text");
    CPelkPart p;
    p.SetFromLibraryEntry(&entry);
    p.m_pszPartNumber = "BP7";
    p.m_x = 500, p.m_y = 400, p.m_nLayer = 2;
    p.Rotate();
    p.MoveNumberText(CSize(-3, 4));
    std::vector<CPelkObj*> all = {&j, &e, &b, &w, &d, &l, &t, &c, &p};

    SchematicHeader h;
    h.sheetCode = 255;
    h.rect = CRect(0, 0, 1200, 900);
    h.layerMask = 0x87;
    h.editLayer = 2;
    StreamContext ctx;
    ctx.store = &store;
    ctx.findPart = [&](const char* name) -> const PelkPartEntry* {
        return entry.name == name ? &entry : nullptr;
    };
    StreamWriteResult first = WriteSchematicFile({&all}, h, CSize(1200, 900), ctx);
    ASSERT_TRUE(first.ok);
    // The terms follow the order of the list. 14 + 15 is the comment, whose double-byte character
    // counts as two bytes, and 1660 is the fixed size of a part record.
    ASSERT_EQ(first.bytes.size(), 60u + 6 + 6 + 10 + 10 + 10 + 18 + 18 + (14 + 15) + 1660);

    StreamReadResult back =
        ReadSchematicStream(SchematicLayout::ByteView(first.bytes), nullptr, ctx);
    ASSERT_TRUE(back.ok) << (ctx.problems.empty() ? "" : ctx.problems[0]);
    ASSERT_EQ(back.objects.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(back.objects[i]->GetType(), all[i]->GetType()) << i;
    ASSERT_EQ(store.imports.size(), 1u);
    EXPECT_EQ(store.imports[0].partsNo, "BP7");
    EXPECT_EQ(store.imports[0].values.slots[1], "1500");

    // Borrowed pointers: back owns the objects and must outlive the second write.
    std::vector<CPelkObj*> again;
    for (auto& o : back.objects)
        again.push_back(o.get());
    StreamWriteResult second = WriteSchematicFile({&again}, back.header, CSize(1200, 900), ctx);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.bytes, first.bytes);
}

// An unknown part is not an error: ok stays true and reading goes on after its record. The part is
// listed twice, on both sides of the junction, so the test shows that its name is reported once
// and that the object in between survives.
TEST(StreamFile, MissingLibraryPartsAreDroppedAndNamedOnce) {
    FakeEntry entry;
    CPelkPart p;
    p.SetFromLibraryEntry(&entry);
    p.m_x = 100, p.m_y = 100;
    // The writer takes the name through the entry the part still points to, so a change made after
    // SetFromLibraryEntry reaches the record.
    entry.name = "NOSUCH"; // the record names a part no library holds
    CPelkJunc j;
    j.m_x = 50, j.m_y = 50;
    std::vector<CPelkObj*> list = {&p, &j, &p};
    SchematicHeader h;
    StreamContext ctx;
    StreamWriteResult w = WriteSchematicFile({&list}, h, CSize(640, 400), ctx);
    ASSERT_TRUE(w.ok);
    StreamReadResult r = ReadSchematicStream(SchematicLayout::ByteView(w.bytes), nullptr, ctx);
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(r.objects.size(), 1u);
    EXPECT_EQ(r.objects[0]->GetType(), kPelkTypeJunc);
    ASSERT_EQ(ctx.missingPartWords.size(), 1u);
    EXPECT_EQ(ctx.missingPartWords[0], "NOSUCH");
    EXPECT_EQ(ctx.missingPartsText, "Libraries do not have Component \"NOSUCH\". , ");
}
