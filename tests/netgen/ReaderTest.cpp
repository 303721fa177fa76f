/*
 * Checks the schematic reader and the two geometry helpers that work on tags and parts. The reader
 * tests build an image with SchematicBytes, load it into m_sch and inspect either the lists of
 * kept objects or the result code. The tag and part tests call TagWidth and PinPoint directly on
 * plain values, with no image involved. One test loads many images into the same m_sch, so it also
 * relies on a read not leaving earlier records behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "library/PartLibraries.h"
#include "netgen/NetGen.h"
#include "netgen/NetSchematic.h"
#include "tests/netgen/NetgenFixture.h"
#include "tests/netgen/SchematicBytes.h"

namespace {

class NetReader : public WithTestParts {
  protected:
    // Returns the reader's result code; the objects read stay in m_sch for the test to inspect.
    // Passing IsPowerName is what lets a part such as VCC be told from an ordinary one.
    int Read(const SchematicBytes& s) {
        // An exact-size copy, so a read past the data trips the sanitizer.
        std::unique_ptr<BYTE[]> exact(new BYTE[s.Bytes().size()]);
        std::memcpy(exact.get(), s.Bytes().data(), s.Bytes().size());
        return m_sch.ReadImage(exact.get(), s.Bytes().size(), netgen::IsPowerName);
    }
    // GoogleTest makes a new fixture object for each test, so this starts fresh per test but is
    // shared by all reads within one.
    CNetSchematic m_sch;
};

TEST_F(NetReader, KeepsWhatTracingNeeds) {
    SchematicBytes t;
    t.Wire(100, 50, 20, 50)
        .Wire(10, 40, 10, 10)
        .Wire(10, 10, 30, 40)
        .Junction(5, -6)
        .Raw({1, 0, 0, 0, 0, 0}) // bus entry: dropped
        .Line(2, 0, 0, 50, 0)
        .Line(4, 0, 0, 0, 50)                             // bus, dashed line: dropped
        .Comment("hello")                                 // dropped
        .Text(5, 7, 8, "ABCDEFGHIJKL", 0x08, 12)          // length 12: 10 characters kept
        .Text(6, 9, 9, std::string("AB\0CD", 5), 0x03, 5) // ends at the NUL
        .Text(5, 1, 1, "XYZ", 0, 0xF0)                    // negative length: empty
        .Part("SIGGEN", "SIGGEN", "SG12345", 100, 200, 1, true, 2)
        .Part("VCC", "VCC", "", 50, 50)
        .Header()
        .Wire(100, 50, 20, 50);
    ASSERT_EQ(Read(t), kNetReadOk);
    // Three wires come before the second header and one after it. The lines of type 2 and 4 have
    // the same layout as a wire but must add nothing here.
    ASSERT_EQ(m_sch.m_wires.size(), 4u);
    auto ends = [&](size_t i) {
        const CNetWire& w = *m_sch.m_wires[i];
        return std::vector<long>{w.m_pt.x, w.m_pt.y, w.m_pt2.x, w.m_pt2.y};
    };
    // Stored as (100, 50)-(20, 50): a level or upright wire comes out with its smaller coordinate
    // first, whichever end was drawn first.
    EXPECT_EQ(ends(0), (std::vector<long>{20, 50, 100, 50}));
    EXPECT_EQ(ends(1), (std::vector<long>{10, 10, 10, 40}));
    EXPECT_EQ(ends(2), (std::vector<long>{10, 10, 30, 40}));      // slanted: as stored
    EXPECT_EQ(ends(3), (std::vector<long>{20, 5050, 100, 5050})); // after a second header
    ASSERT_EQ(m_sch.m_junctions.size(), 1u);
    EXPECT_EQ(m_sch.m_junctions[0]->m_pt, CPoint(5, -6));
    // The text with length byte 0xF0 still counts as a label. Read as a signed byte, 0xF0 is -16,
    // so its text is empty instead of 240 characters long.
    ASSERT_EQ(m_sch.m_labels.size(), 2u);
    EXPECT_EQ(m_sch.m_labels[0]->m_text, "ABCDEFGHIJ");
    EXPECT_TRUE(m_sch.m_labels[0]->m_vertical);
    EXPECT_EQ(m_sch.m_labels[1]->m_text, "");
    ASSERT_EQ(m_sch.m_tags.size(), 1u);
    // The test text is built with an explicit size of 5, because a bare literal would end at its
    // NUL and C and D would never reach the record. The length byte says 5 too, so it is the NUL
    // that cuts the text to AB.
    EXPECT_EQ(m_sch.m_tags[0]->m_text, "AB");
    EXPECT_EQ(m_sch.m_tags[0]->m_shape, 3);
    ASSERT_EQ(m_sch.m_parts.size(), 1u);
    const CNetPart& p = *m_sch.m_parts[0];
    EXPECT_EQ(p.m_number, "SG12345");
    EXPECT_EQ(p.m_name, "SIGGEN");
    // Part packs the turn and the mirroring into one byte, here 1 | 4 = 5, so these two checks
    // show that the reader separates them again.
    EXPECT_EQ(p.m_rotation, 1);
    EXPECT_TRUE(p.m_mirrored);
    EXPECT_EQ(p.m_block, 2);
    EXPECT_EQ(p.m_pt, CPoint(100, 200));
    // VCC must appear in this list and not in m_parts, whose size of 1 was checked above.
    ASSERT_EQ(m_sch.m_powerParts.size(), 1u);
    EXPECT_EQ(m_sch.m_powerParts[0]->m_name, "VCC");
}

TEST_F(NetReader, HeaderOnlyIsAnEmptySchematic) {
    EXPECT_EQ(Read(SchematicBytes()), kNetReadOk);
    EXPECT_TRUE(m_sch.m_wires.empty() && m_sch.m_parts.empty() && m_sch.m_labels.empty());
}

TEST_F(NetReader, FaultsStopTheRead) {
    struct Case {
        const char* what;
        // Building is put off until the loop runs the case. The lambdas return by value, so the
        // chained reference to a temporary SchematicBytes is copied before that temporary is
        // destroyed.
        std::function<SchematicBytes()> make;
        int result;
    } cases[] = {
        {"record type 7",
         [] {
             return SchematicBytes().Raw({7, 0, 0, 0, 0, 0});
         },
         kNetReadBadFile},
        {"end record", [] { return SchematicBytes().Raw({255}); }, kNetReadBadFile},
        {"short wire",
         [] {
             return SchematicBytes().Raw({3, 0, 1, 0, 2});
         },
         kNetReadBadFile},
        {"short part",
         [] {
             // A part record takes 1660 bytes, so 1000 bytes with the right type byte break off
             // inside it.
             std::vector<BYTE> part(1000, 0);
             part[0] = 8;
             return SchematicBytes().Raw(part);
         },
         kNetReadBadFile},
        {"short second header",
         [] {
             return SchematicBytes().Raw({9, 0x20, 'R'});
         },
         kNetReadBadFile},
        {"comment text longer than its record",
         [] { return SchematicBytes().Comment("hello", 16); }, kNetReadBadFile},
        {"comment running past the end", [] { return SchematicBytes().Comment("hello", 40); },
         kNetReadBadFile},
        {"more headers than a schematic holds: the coordinates would overflow",
         [] {
             SchematicBytes s;
             // The constructor has already written one header, so this makes kMaxHeaderRecords + 2
             // in all, one more than the accepted image further down.
             for (int i = 0; i < kMaxHeaderRecords + 1; ++i)
                 s.Header();
             return s.Wire(0, 0, 10, 0);
         },
         kNetReadBadFile},
        {"missing library part, even as the last record",
         [] { return SchematicBytes().Wire(0, 0, 10, 0).Part("NOSUCH", "X", "U1", 1, 1); },
         kNetReadMissingPart},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.make()), c.result) << c.what;
    // The missing part case has to stay last in the table, since this looks at what the final read
    // left in m_sch.
    EXPECT_EQ(m_sch.MissingPart(), "NOSUCH");

    // At the limit the records still read, each header 5000 lower.
    SchematicBytes most;
    for (int i = 0; i < kMaxHeaderRecords; ++i)
        most.Header();
    ASSERT_EQ(Read(most.Wire(0, 7, 10, 7)), kNetReadOk);
    // Exactly one wire also shows that the wire read before the missing part was not carried over
    // into this read.
    ASSERT_EQ(m_sch.m_wires.size(), 1u);
    // The first header shifts nothing and each later one adds 5000 to y, hence kMaxHeaderRecords
    // steps on top of the stored 7.
    EXPECT_EQ(m_sch.m_wires[0]->m_pt.y, 7 + 5000 * kMaxHeaderRecords);

    SchematicBytes badMagic;
    std::vector<BYTE> bytes = badMagic.Bytes();
    // Byte 5 lies inside the magic text, which starts at byte 2; the type byte and the size stay
    // right.
    bytes[5] = 'X';
    EXPECT_EQ(m_sch.ReadImage(bytes.data(), bytes.size(), nullptr), kNetReadBadFile);
    // Copied afresh so that the magic is whole again and only the type byte of the first record is
    // wrong.
    bytes = badMagic.Bytes();
    bytes[0] = 8;
    EXPECT_EQ(m_sch.ReadImage(bytes.data(), bytes.size(), nullptr), kNetReadBadFile);
    EXPECT_EQ(m_sch.ReadImage(bytes.data(), 59, nullptr), kNetReadBadFile);
}

TEST(NetTag, ConnectionWidthByTextLength) {
    // Indexed by text length. These widths do not all follow the formula noted below: 8 characters
    // give 80, where (64 + 9) / 10 * 10 + 20 would give 90. Lengths 7 and 8 share a width.
    const int expected[] = {20, 20, 30, 40, 50, 60, 70, 80, 80, 90, 100, 110, 120};
    for (int n = 0; n <= 12; ++n)
        EXPECT_EQ(CNetTag::TagWidth(n), expected[n]) << n;
    EXPECT_EQ(CNetTag::TagWidth(-1), 0);
    EXPECT_EQ(CNetTag::TagWidth(13), 130); // (104 + 9) / 10 * 10 + 20
    EXPECT_EQ(CNetTag::TagWidth(20), 180); // (160 + 9) / 10 * 10 + 20
}

TEST(NetPart, PinPointsFollowTurnsAndMirroring) {
    // A 2 x 4 part (21 x 41 pixels) at (100, 100) whose body spans
    // (80, 60)-(100, 100) unturned.  Worked out by turning the drawing:
    // a left pin 10 down from the top, a top pin 10 from the left.
    const DWORD left1 = 1, top1 = (1u << 16) | 1;
    // The low word of a pin type is the position along the edge in steps of 10, and the high word
    // picks the edge, 0 for left and 1 for top. For left1 unturned, x is 80 - 10 = 70 and y is 60
    // + 10 = 70, because a pin ends 10 outside the body.
    struct Case {
        DWORD type;
        int rotation;
        bool mirrored;
        CPoint point;
    } cases[] = {
        {left1, 0, false, CPoint(70, 70)},
        {left1, 1, false, CPoint(90, 70)},  // on the top edge, 10 from the right
        {left1, 2, false, CPoint(110, 90)}, // on the right edge, 10 above the bottom
        {left1, 3, false, CPoint(70, 110)}, // on the bottom edge, 10 from the left
        {left1, 0, true, CPoint(110, 70)},  // flipped to the right edge
        {top1, 0, false, CPoint(90, 50)},
        {top1, 0, true, CPoint(90, 50)}, // 10 from the right of a 21-wide body
        {top1, 2, false, CPoint(90, 110)},
    };
    for (const Case& c : cases) {
        CNetPart p;
        p.m_pt = CPoint(100, 100);
        p.m_cx = 21;
        p.m_cy = 41;
        // PinPoint expects the size of the body as placed. After a quarter turn it is 41 x 21 and
        // spans (60, 80)-(100, 100), which puts left1 with rotation 1 at (100 - 10, 80 - 10) =
        // (90, 70).
        if (c.rotation == 1 || c.rotation == 3) std::swap(p.m_cx, p.m_cy);
        p.m_rotation = c.rotation;
        p.m_mirrored = c.mirrored;
        EXPECT_EQ(p.PinPoint(c.type), c.point)
            << c.type << " r" << c.rotation << " m" << c.mirrored;
    }
}

} // namespace
