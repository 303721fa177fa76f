/*
 * Checks that a recording DC notes drawing calls with their coordinates and the drawing state of
 * that moment, while still painting the attached surface.
 */
#include "GdiTestUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingDC, LogsPrimitivesWithStateAndStillDraws) {
    fw::Surface s(50, 50, fw::Surface::Format::Color32, 0);
    CRecordingDC dc;
    dc.Attach(&s);
    dc.SetViewportOrg(10, 0);
    CPen grey(PS_DOT, 1, RGB(100, 100, 100));
    CPen* old = dc.SelectObject(&grey);
    dc.MoveTo(0, 5);
    dc.LineTo(20, 5);
    dc.SelectObject(old);
    dc.SetROP2(R2_XORPEN);
    dc.Rectangle(1, 2, 3, 4);
    dc.TextOut(2, 3, "x", 1);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    dc.BitBlt(0, 0, 4, 4, &mem, 0, 0, SRCINVERT);

    const auto lines = dc.RecordsOf(fw::GdiCall::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    // A LineTo record also holds its start, taken from the current position.
    EXPECT_EQ(lines[0].logical, (std::vector<CPoint>{{0, 5}, {20, 5}}));
    // The viewport origin (10, 0) shifts x only.
    EXPECT_EQ(lines[0].device, (std::vector<CPoint>{{10, 5}, {30, 5}}));
    EXPECT_EQ(lines[0].penStyle, PS_DOT);
    EXPECT_EQ(lines[0].penColour, RGB(100, 100, 100));
    // The mode was changed to R2_XORPEN after this line, but the record keeps the one it was drawn
    // with.
    EXPECT_EQ(lines[0].rop2, R2_COPYPEN);

    const auto rects = dc.RecordsOf(fw::GdiCall::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rop2, R2_XORPEN);
    EXPECT_EQ(rects[0].penStyle, PS_SOLID);
    ASSERT_EQ(dc.RecordsOf(fw::GdiCall::TextOut).size(), 1u);
    EXPECT_EQ(dc.RecordsOf(fw::GdiCall::TextOut)[0].text, "x");
    const auto blits = dc.RecordsOf(fw::GdiCall::BitBlt);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].rop, SRCINVERT);
    EXPECT_EQ(blits[0].device[0], CPoint(10, 0));
    // Selecting objects and setting the origin or mode add no records.
    EXPECT_EQ(dc.Records().size(), 5u); // MoveTo, LineTo, Rectangle, TextOut, BitBlt
    EXPECT_NE(s.Get(10, 5), 0u);        // it draws as well
}

} // namespace
