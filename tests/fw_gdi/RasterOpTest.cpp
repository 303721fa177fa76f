/*
 * Checks bitwise combinations of pattern, source and destination pixels against the same formulas
 * written out in C++. Ternary codes go through BitBlt, once on one-bit surfaces and once on colour
 * ones, sharing one table; pen mix modes go through LineTo, and PatBlt is tried by itself. The
 * table-driven tests make new surfaces for each case, since drawing overwrites the destination
 * value the formula starts from. The formulas work on 32 bits, so results are masked to the
 * surface's depth before comparing.
 */
#include "GdiTestUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Fn = std::function<std::uint32_t(std::uint32_t p, std::uint32_t s, std::uint32_t d)>;

struct RopCase {
    const char* name;
    DWORD rop;
    Fn expected; // bitwise, before masking
};

// Unnamed lambda parameters are operands the operation ignores. PSDPxax uses the source as a mask:
// where s is 1, (p ^ d) ^ p gives d, and where s is 0 the pattern p remains.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, [](auto, auto s, auto) { return s; }},
    {"SRCPAINT", SRCPAINT, [](auto, auto s, auto d) { return s | d; }},
    {"SRCAND", SRCAND, [](auto, auto s, auto d) { return s & d; }},
    {"SRCINVERT", SRCINVERT, [](auto, auto s, auto d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](auto, auto s, auto d) { return s & ~d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](auto, auto s, auto) { return ~s; }},
    {"DSna", 0x220326, [](auto, auto s, auto d) { return d & ~s; }},
    {"PSDPxax", 0xB8074A, [](auto p, auto s, auto d) { return ((p ^ d) & s) ^ p; }},
    {"MERGECOPY", MERGECOPY, [](auto p, auto s, auto) { return p & s; }},
    {"PATCOPY", PATCOPY, [](auto p, auto, auto) { return p; }},
    {"PATINVERT", PATINVERT, [](auto p, auto, auto d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](auto, auto, auto d) { return ~d; }},
    {"BLACKNESS", BLACKNESS, [](auto, auto, auto) { return 0u; }},
    {"WHITENESS", WHITENESS, [](auto, auto, auto) { return 0xFFFFFFFFu; }},
};

class RasterOps : public ::testing::TestWithParam<RopCase> {};

// Every combination of pattern, source and destination bit on monochrome
// surfaces: the brush gives the pattern (black 0, white 1).
TEST_P(RasterOps, MonochromeTruthTable) {
    const RopCase& c = GetParam();
    for (std::uint32_t p = 0; p < 2; ++p) {
        fw::Surface src(4, 1, fw::Surface::Format::Mono1), dst(4, 1, fw::Surface::Format::Mono1);
        // Column i holds source bit i >> 1 and destination bit i & 1, so the columns are (0,0),
        // (0,1), (1,0) and (1,1); with both values of p that makes all eight combinations.
        for (std::uint32_t i = 0; i < 4; ++i)
            src.Set(static_cast<int>(i), 0, i >> 1), dst.Set(static_cast<int>(i), 0, i & 1);
        CDC sdc, ddc;
        sdc.Attach(&src);
        ddc.Attach(&dst);
        ddc.SelectStockObject(p ? WHITE_BRUSH : BLACK_BRUSH);
        ASSERT_TRUE(ddc.BitBlt(0, 0, 4, 1, &sdc, 0, 0, c.rop));
        for (std::uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(dst.Get(static_cast<int>(i), 0), c.expected(p, i >> 1, i & 1) & 1u)
                << "p=" << p << " s=" << (i >> 1) << " d=" << (i & 1);
    }
}

// The same operations on colour surfaces work on each bit of the colour.
TEST_P(RasterOps, ColourBitwise) {
    const RopCase& c = GetParam();
    // The low bytes 0xF0 and 0xCC, with 0x66 from the brush, run through all eight combinations of
    // the three bits, so a single pixel tests the whole formula.
    const std::uint32_t sv = 0x35C0F0, dv = 0x9A0FCC;
    const COLORREF brush = RGB(0x12, 0xF0, 0x66); // pixel 0x12F066
    fw::Surface src(2, 2, fw::Surface::Format::Color32, sv),
        dst(2, 2, fw::Surface::Format::Color32, dv);
    CDC sdc, ddc;
    sdc.Attach(&src);
    ddc.Attach(&dst);
    CBrush b(brush);
    ddc.SelectObject(&b);
    ASSERT_TRUE(ddc.BitBlt(0, 0, 2, 2, &sdc, 0, 0, c.rop));
    EXPECT_EQ(dst.Get(1, 1), c.expected(0x12F066, sv, dv) & 0xFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(Gdi, RasterOps, ::testing::ValuesIn(kRops),
                         [](const auto& info) { return std::string(info.param.name); });

// The sixteen binary mix modes of the pen against the destination.
TEST(MixModes, EachModeOnColourPixels) {
    // The low bytes 0x0F and 0xC3 contain all four pairs of bits, so no two modes give the same
    // result. For example, R2_MASKPEN gives 0xA00003.
    const std::uint32_t P = 0xF0CC0F, D = 0xAA33C3; // pixels
    const std::pair<int, std::uint32_t> cases[] = {
        {R2_BLACK, 0},
        {R2_NOTMERGEPEN, ~(P | D)},
        {R2_MASKNOTPEN, ~P & D},
        {R2_NOTCOPYPEN, ~P},
        {R2_MASKPENNOT, P & ~D},
        {R2_NOT, ~D},
        {R2_XORPEN, P ^ D},
        {R2_NOTMASKPEN, ~(P & D)},
        {R2_MASKPEN, P & D},
        {R2_NOTXORPEN, ~(P ^ D)},
        {R2_NOP, D},
        {R2_MERGENOTPEN, ~P | D},
        {R2_COPYPEN, P},
        {R2_MERGEPENNOT, P | ~D},
        {R2_MERGEPEN, P | D},
        {R2_WHITE, 0xFFFFFF},
    };
    for (const auto& [rop2, want] : cases) {
        fw::Surface s(3, 1, fw::Surface::Format::Color32, D);
        CDC dc;
        dc.Attach(&s);
        // P is in pixel order, so it is turned into a COLORREF, which keeps red in the low byte.
        CPen pen(PS_SOLID, 1, fw::ToColorRef(P));
        dc.SelectObject(&pen);
        dc.SetROP2(rop2);
        dc.MoveTo(0, 0);
        dc.LineTo(2, 0);
        EXPECT_EQ(s.Get(1, 0), want & 0xFFFFFF) << "rop2 " << rop2;
        EXPECT_EQ(s.Get(2, 0), D) << "end pixel untouched";
    }
}

TEST(PatBlt, UsesTheSelectedBrushAndSkipsANullOne) {
    fw::Surface s(4, 4, fw::Surface::Format::Color32, 0x101010);
    CDC dc;
    dc.Attach(&s);
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.PatBlt(1, 1, 2, 2, PATINVERT);
    // 0x101010 ^ 0xFF0000 = 0xEF1010; (3, 3) is outside the block, which covers 1 and 2 both ways.
    EXPECT_EQ(s.Get(1, 1), 0xEF1010u);
    EXPECT_EQ(s.Get(3, 3), 0x101010u);
    dc.PatBlt(0, 0, 4, 4, WHITENESS);
    EXPECT_EQ(s.Get(0, 0), 0xFFFFFFu);
    dc.SelectStockObject(NULL_BRUSH);
    // A null brush counts as success but paints nothing, so the white from the step before stays.
    EXPECT_TRUE(dc.PatBlt(0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(s.Get(2, 2), 0xFFFFFFu);
    // Operations that need a source are refused.
    EXPECT_FALSE(dc.PatBlt(0, 0, 4, 4, SRCCOPY));
}

} // namespace
