// The generator's indexed preparation and tracing give the netlist that the
// plain pairwise scans give (tests/netgen/LiteralTracer.h), on random
// schematics that crowd wires, junctions, labels, tags, power symbols and
// parts onto a small grid, so that overlapping, touching, reversed and
// crossing wires, shared parts numbers and names reached from both sides
// all occur; and on a large grid of wires they still agree.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "library/PartLibraries.h"
#include "netgen/NetGen.h"
#include "netgen/NetTracer.h"
#include "tests/netgen/LiteralTracer.h"
#include "tests/netgen/NetgenFixture.h"

namespace {

class TracerAgreement : public WithTestParts {
  protected:
    // Both netlists of the schematic, each from a reading of its own.
    void ExpectAgreement(const SchematicBytes& s, const std::string& what) {
        for (bool csv : {false, true}) {
            CNetSchematic fast, plain;
            ASSERT_EQ(fast.ReadImage(s.Bytes().data(), s.Bytes().size(), netgen::IsPowerName),
                      kNetReadOk);
            ASSERT_EQ(plain.ReadImage(s.Bytes().data(), s.Bytes().size(), netgen::IsPowerName),
                      kNetReadOk);
            std::string out, error;
            ASSERT_TRUE(NetTracer(fast).Build(csv, out, error)) << error;
            ASSERT_EQ(out, literal::Netlist(plain, csv)) << what << (csv ? " (CSV)" : "");
        }
    }
};

// Objects on a 20 x 20 grid of 10 units; wires, junctions, labels and tags
// go mostly to points already used (pin ends of the parts placed, ends of
// earlier wires), so that most of them connect.
SchematicBytes RandomSchematic(unsigned seed, bool wiresOfNoLength) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<CPoint> used = {{100, 100}};
    auto point = [&]() {
        return pick(4) == 0 ? CPoint(10 * pick(20), 10 * pick(20))
                            : used[static_cast<size_t>(pick(static_cast<int>(used.size())))];
    };
    const char* names[] = {"N1", "N2", "VCC", "B"};
    const char* parts[] = {"SIGGEN", "DELAY", "MULTIP", "WAVOUT", "VCC", "gnd", "NONUM"};
    const char* numbers[] = {"U1", "U2", "U3", "U4", "U5", ""};
    SchematicBytes s;
    const int objects = 20 + pick(150);
    for (int i = 0; i < objects; ++i) {
        const CPoint p = point();
        switch (pick(10)) {
        case 0:
        case 1:
        case 9: {
            const char* lib = parts[pick(7)];
            // Now and then a part placed under another name than its library part's.
            const std::string name = pick(6) == 0 ? "DELAY" : lib;
            const int x = 10 * pick(20) + 30, y = 10 * pick(20) + 30;
            const bool turned = pick(4) == 0;
            s.Part(lib, name, numbers[pick(6)], x, y, turned ? pick(4) : 0, turned && pick(2));
            for (CPoint pin : {CPoint(x + 10, y - 10), CPoint(x - 30, y - 10),
                               CPoint(x - 10, y + 10), CPoint(x - 10, y - 30)})
                used.push_back(pin);
            break;
        }
        case 2:
            s.Junction(p.x, p.y);
            break;
        case 3:
            s.Label(p.x + 10 * (pick(3) - 1), p.y, names[pick(4)], pick(2) == 1);
            break;
        case 4:
            s.Tag(p.x, p.y, names[pick(4)]);
            break;
        default: {
            // To another used point on the same line, or some way along it.
            std::vector<CPoint> inLine;
            for (CPoint u : used)
                if ((u.x == p.x) != (u.y == p.y)) inLine.push_back(u);
            const bool across = pick(2) == 1;
            CPoint q = across ? CPoint(p.x + 10 * (pick(9) - 4), p.y)
                              : CPoint(p.x, p.y + 10 * (pick(9) - 4));
            if (!inLine.empty() && pick(3) != 0)
                q = inLine[static_cast<size_t>(pick(static_cast<int>(inLine.size())))];
            if (pick(10) == 0) q = CPoint(p.x + 10, p.y + 20); // slanted
            if (!wiresOfNoLength && q == p) q.y += 10;
            if (pick(2) == 1)
                s.Wire(q.x, q.y, p.x, p.y); // stored from the far end
            else
                s.Wire(p.x, p.y, q.x, q.y);
            used.push_back(q);
        }
        }
    }
    return s;
}

TEST_F(TracerAgreement, RandomSchematicsGiveThePlainScansNetlist) {
    // Every other one with wires of no length.
    for (unsigned seed = 1; seed <= 400; ++seed)
        ExpectAgreement(RandomSchematic(seed, seed % 2 == 0), "seed " + std::to_string(seed));
}

// A wire of no length lies on every line through its point; it joins the
// horizontal one there, or a vertical one that comes before it in the list.
TEST_F(TracerAgreement, WiresOfNoLengthJoinTheWireTheyLieOn) {
    SchematicBytes s = [] {
        SchematicBytes b;
        b.Part("SIGGEN", "SIGGEN", "SG1", 100, 100)  // O at (110, 90)
            .Part("DELAY", "DELAY", "DL1", 200, 100) // I1 at (170, 90)
            .Wire(140, 50, 140, 150)
            .Wire(140, 90, 140, 90)
            .Wire(110, 90, 170, 90)
            .Wire(150, 90, 150, 90)
            .Wire(30, 30, 30, 30)
            .Label(140, 90, "V", true);
        return b;
    }();
    ExpectAgreement(s, "points on a cross");
    // A wire of no length before the vertical one it lies on stays, and
    // brings the label on it into the net of the pins there.
    SchematicBytes before;
    before
        .Part("SIGGEN", "SIGGEN", "SG1", 130, 100) // O at (140, 90)
        .Part("DELAY", "DELAY", "DL1", 170, 100)   // I1 at (140, 90)
        .Wire(140, 90, 140, 90)
        .Wire(140, 50, 140, 150)
        .Label(140, 90, "H");
    ExpectAgreement(before, "point before a vertical wire");
}

// A junction where a vertical wire listed first crosses a horizontal one:
// both are split, the vertical one's new piece first, and the four arms
// reach their pins in that order.
TEST_F(TracerAgreement, CrossingSplitsKeepTheListOrder) {
    SchematicBytes s;
    s.Part("SIGGEN", "SIGGEN", "SG1", 100, 100)    // O at (110, 90)
        .Part("DELAY", "DELAY", "DL1", 300, 100)   // I1 at (270, 90)
        .Part("VCC", "VCC", "P1", 210, 20)         // pin at (200, 30)
        .Part("MULTIP", "MULTIP", "MU1", 230, 200) // I1 at (200, 190)
        .Wire(200, 30, 200, 190)
        .Wire(110, 90, 270, 90)
        .Junction(200, 90);
    ExpectAgreement(s, "cross");
}

// Collinear wires in a chain whose pieces come in reverse order, crossed
// by a comb of junctions, pins at both ends: the same net from both.
TEST_F(TracerAgreement, LongChainsAndCombs) {
    SchematicBytes s;
    s.Part("SIGGEN", "SIGGEN", "SG1", 100, 100).Part("WAVOUT", "WAVOUT", "WO1", 5140, 100);
    for (int x = 5100; x >= 110; x -= 10)
        s.Wire(x, 90, x + 10, 90);
    for (int x = 150; x < 5000; x += 40)
        s.Junction(x, 90).Wire(x, 90, x, 200).Label(x, 150, "L", true);
    ExpectAgreement(s, "chain");
}

} // namespace
