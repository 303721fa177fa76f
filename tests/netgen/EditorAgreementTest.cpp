/*
 * Checks that the schematic editor and the netlist generator compute the same point for a pin. One
 * library entry with pins on all four sides feeds a CPelkPart and a CNetPart, which get the same
 * position, turn and mirror; their pin points are then compared one by one.
 */
#include <gtest/gtest.h>

#include "library/PartLib.h"
#include "netgen/NetSchematic.h"
#include "schematic/PelkPart.h"

namespace {

// The editor draws and hit-tests pins where the generator connects them:
// for every side, offset, turn and mirror of a part, both agree.
TEST(EditorAgreement, PinPointsOfEveryTurnAndMirror) {
    CPartLib lib;
    ASSERT_EQ(lib.ReadTextImage("+PELK3_LIB_V.1.0\n+COMP,N:P,X:3,Y:5,B:1\n"
                                "+PIN,L:L1,-PIN,+PIN,L:L4,-PIN,+PIN,L:T2,-PIN,+PIN,L:R3,-PIN\n"
                                "+PIN,L:B1,-PIN,+PIN,L:B0,-PIN\n-COMP\n"),
              1);
    const CPartIndex* entry = lib.GetEntry(0);
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (bool mirrored : {false, true}) {
            CPelkPart editor;
            editor.SetFromLibraryEntry(entry);
            editor.m_x = 300;
            editor.m_y = 200;
            editor.m_nRotation = rotation;
            editor.m_bMirror = mirrored;
            CNetPart generator;
            generator.m_entry = entry;
            generator.m_pt = CPoint(300, 200);
            // Ten pixels a block plus one: X:3 gives 31 and Y:5 gives 51.
            generator.m_cx = 31;
            generator.m_cy = 51;
            // An odd turn lays the part on its side, 51 x 31, so both sizes are swapped before
            // points are asked for.
            if (rotation & 1) {
                std::swap(editor.m_cx, editor.m_cy);
                std::swap(generator.m_cx, generator.m_cy);
            }
            generator.m_rotation = rotation;
            generator.m_mirrored = mirrored;
            ASSERT_EQ(editor.GetPinCount(), generator.GetConnectionCount());
            for (int i = 0; i < generator.GetConnectionCount(); ++i) {
                CPoint a, b;
                ASSERT_TRUE(editor.GetPinPosition(i, a));
                ASSERT_TRUE(generator.GetConnectionPoint(i, b));
                EXPECT_EQ(a, b) << "pin " << i << " rotation " << rotation << " mirrored "
                                << mirrored;
            }
        }
    }
}

} // namespace
