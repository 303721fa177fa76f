// The block parts' monitors: what each draws (texts by their top-left
// corner, the strokes of its sketch, its plot), and the accessors of the
// block tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "sim/blocks/ArithmeticBlocks.h"
#include "sim/blocks/DelayBlock.h"
#include "sim/blocks/FunctionBlocks.h"
#include "sim/blocks/QtzBlock.h"
#include "sim/blocks/RateBlocks.h"
#include "tests/sim/BlockTestSupport.h"

namespace {

using namespace block_test;
using Texts = std::vector<Drawing::Text>;
using Segments = std::vector<Drawing::Segment>;

constexpr COLORREF kGrey = RGB(100, 100, 100);
// A COLORREF keeps red in its low byte, so this value is 0x0000FF, whereas the drawing's surface
// reports a red pixel as 0xFF0000. Compare it with recorded pens and text colours, not with
// pixels.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Compares lists without regard to order but with regard to count: a stroke drawn twice, or one
// missing, still makes two bags differ. The element type needs an operator<.
template <class T> std::multiset<T> Bag(const std::vector<T>& v) {
    return std::multiset<T>(v.begin(), v.end());
}

class BlockViewTest : public BlockFixture {
  protected:
    // Opens the monitor of class V for partsNo and draws it.
    template <class V> std::unique_ptr<Drawing> Draw(const char* partsNo) {
        V* v = Monitor<V>(partsNo);
        auto d = std::make_unique<Drawing>();
        // OnDraw is called directly on the recording DC, so the result holds what this one call
        // drew. The Drawing is new each time, and nothing from an earlier monitor can leak into
        // it.
        v->OnDraw(&d->dc);
        return d;
    }
};

// The sketch strokes of the two-input blocks as the drawing of each lists them.
Segments TwoInputStrokes(int tip1, int tip2, int outputStart) {
    // tip1 and tip2 are the rows where the two input arrows end. The first arrow points down, so
    // its barbs lie 5 above the tip; the second points up, so they lie 5 below. For ADDER the
    // circle spans rows 130 to 140 and the tips 125 and 145 stop 5 short of it; for MULTI2 it
    // spans 125 to 145 and the tips 122 and 148 stop 3 short. Segments have a direction, so start
    // and end must stay in drawing order.
    return {{75, 100, 130, 100},        {130, 100, 130, tip1},      {130, tip1, 135, tip1 - 5},
            {130, tip1, 125, tip1 - 5}, {75, 170, 130, 170},        {130, 170, 130, tip2},
            {130, tip2, 135, tip2 + 5}, {130, tip2, 125, tip2 + 5}, {outputStart, 135, 185, 135},
            {185, 135, 180, 130},       {185, 135, 180, 140}};
}

TEST_F(BlockViewTest, TwoInputMonitorsDrawTheirEquationAndSketch) {
    Str("ADDER", "AD1", 9);
    Str("SUBTR", "SB1", 9);
    Str("MULTI2", "ML1", 9);
    // Each case holds its drawing as a callable, so a monitor is opened only when the loop reaches
    // its case. The expected lists are plain data and can be edited apart from that.
    const struct {
        const char* what;
        std::function<std::unique_ptr<Drawing>()> draw;
        Texts texts;
        Segments strokes;
        std::vector<CPoint> circle; // bounding box, start and end of the arc
    } cases[] = {
        {"ADDER",
         [this] { return Draw<CAdderView>("AD1"); },
         {{30, 15, "Parts Name:ADDER(Adder), Parts Number:AD1"},
          {30, 45, "Equation : O1 = I1 + I2"},
          {40, 92, "I1"},
          {40, 162, "I2"},
          {112, 110, "+"},
          {112, 150, "+"},
          {205, 127, "O1"}},
         TwoInputStrokes(125, 145, 138),
         {{125, 130}, {135, 140}, {130, 130}, {130, 130}}},
        {"SUBTR",
         [this] { return Draw<CSubtrView>("SB1"); },
         {{30, 15, "Parts Name:SUBTR(Subtracter), Parts Number:SB1"},
          {30, 45, "Equation : O1 = I1 - I2"},
          {40, 92, "I1"},
          {40, 162, "I2"},
          {112, 110, "+"},
          {112, 150, "-"},
          {205, 127, "O1"}},
         TwoInputStrokes(125, 145, 138),
         {{125, 130}, {135, 140}, {130, 130}, {130, 130}}},
        {"MULTI2",
         [this] { return Draw<CMulti2View>("ML1"); },
         {{30, 15, "Parts Name:MULTI2(Multiplier with Dual Inputs), Parts Number:ML1"},
          {30, 45, "Equation : O1 = I1 * I2"},
          {40, 92, "I1"},
          {40, 162, "I2"},
          {205, 127, "O1"}},
         [] {
             // The multiplier has a larger circle, hence other tips and a later output start. Its
             // sign is made of two crossing strokes within the circle, where the other two blocks
             // write + or - as text beside the arrows.
             Segments s = TwoInputStrokes(122, 148, 143);
             s.push_back({126, 130, 134, 141});
             s.push_back({126, 140, 134, 129});
             return s;
         }(),
         {{120, 125}, {140, 145}, {130, 125}, {130, 125}}},
    };
    for (const auto& c : cases) {
        const auto d = c.draw();
        EXPECT_EQ(Bag(d->Texts()), Bag(c.texts)) << c.what;
        EXPECT_EQ(Bag(d->Segments()), Bag(c.strokes)) << c.what;
        // The start and end of the arc are the same point, the top of the circle, for which GDI
        // draws the whole ellipse. Points yields one list per call, so this also demands that
        // exactly one arc was drawn.
        EXPECT_EQ(d->Points(fw::GdiCall::Arc), std::vector<std::vector<CPoint>>{c.circle})
            << c.what;
    }
}

TEST_F(BlockViewTest, MultiplierMonitorShowsItsFactor) {
    // The factor is set before the monitor draws, and the expected text repeats the string as
    // stored, sign included, not a reformatted number.
    Str("MULTIP", "MP1", 9) = "-0.5";
    const auto d = Draw<CMultipView>("MP1");
    EXPECT_EQ(Bag(d->Texts()),
              Bag(Texts{{30, 15, "Parts Name:MULTIP(Multiplier), Parts Number:MP1"},
                        {30, 45, "Equation : O1 = k * I1"},
                        {90, 80, "k = -0.5"},
                        {40, 112, "I1"},
                        {180, 112, "O1"}}));
    // The input stroke ends on the triangle's left edge at x = 100 and the output stroke starts at
    // its tip at x = 125, so moving the polygon means moving both strokes.
    EXPECT_EQ(Bag(d->Segments()), Bag(Segments{{70, 120, 100, 120}, {125, 120, 160, 120}}));
    EXPECT_EQ(d->Points(fw::GdiCall::Polygon),
              (std::vector<std::vector<CPoint>>{{{100, 105}, {125, 120}, {100, 135}}}));
    // The triangle is filled with the default brush and outlined in black.
    EXPECT_EQ(d->surface.Get(100, 120), 0x000000u);
}

TEST_F(BlockViewTest, AMonitorWithoutANumberLeavesTheNumberOut) {
    // The title still ends in "Parts Number:" with nothing after it; an empty number must not
    // suppress the rest of the drawing. The 11 strokes counted below are the same number that
    // TwoInputStrokes lists.
    const auto d = Draw<CAdderView>("");
    EXPECT_NE(d->FindText("Parts Name:ADDER(Adder), Parts Number:"), nullptr);
    EXPECT_NE(d->FindText("Equation : O1 = I1 + I2"), nullptr);
    EXPECT_EQ(d->Segments().size(), 11u) << "the sketch is drawn all the same";
}

// The sample sketch of the rate monitors: marks of radius 5 on two rows,
// grey dotted lines and brackets.
std::vector<std::vector<CPoint>> Marks(const std::vector<int>& xs, int y) {
    // Turns mark centres into the bounding boxes an Ellipse call receives: a centre of 55 on row
    // 125 gives (50, 120) to (60, 130).
    std::vector<std::vector<CPoint>> out;
    for (int x : xs)
        out.push_back({{x - 5, y - 5}, {x + 5, y + 5}});
    return out;
}
// The full row of samples, 20 pixels apart, from x = 55 to 55 + 20 * 19 = 435.
std::vector<int> Twenty() {
    std::vector<int> xs;
    for (int k = 0; k < 20; ++k)
        xs.push_back(55 + 20 * k);
    return xs;
}

TEST_F(BlockViewTest, RateMonitorsExplainTheirParametersWithAFixedSketch) {
    Str("DECIM", "DC1", 9) = "5"; // the sketch does not follow M or C
    Str("DECIM", "DC1", 8) = "1";
    Str("INTPL", "IP1", 9) = "4";
    // The sketch has its own fixed values. For DECIM the kept samples are 140 pixels apart, that
    // is 7 samples, and the first, at 135, is (135 - 55) / 20 = 4 samples in, although the record
    // says M = 5 and C = 1. INTPL likewise shows a spacing of 7 while its text says 4. Only the
    // texts follow the record.
    const struct {
        const char* what;
        std::function<std::unique_ptr<Drawing>()> draw;
        Texts texts;
        std::vector<int> lines;
        std::vector<std::pair<int, int>> brackets;
        std::vector<int> inputs, outputs;
    } cases[] = {
        {"DECIM",
         [this] { return Draw<CDecimView>("DC1"); },
         {{10, 15, "Parts Name:DECIM(Decimator), Parts Number:DC1"},
          {30, 50, "M(Decimation Rate) =  5"},
          {30, 70, "C(Decimation Offset) =  1"},
          {85, 220, "C"},
          {195, 220, "M"},
          {335, 220, "M"},
          {10, 115, "In"},
          {10, 175, "Out"}},
         {55, 135, 275, 415},
         {{60, 130}, {140, 270}, {280, 410}},
         Twenty(),
         {135, 275, 415}},
        {"INTPL",
         [this] { return Draw<CIntplView>("IP1"); },
         {{10, 15, "Parts Name:INTPL(Interpolator), Parts Number:IP1"},
          {30, 45, "M(Interpolation Rate) =  4"},
          {30, 65, "Interpolates (M-1) points between each input data."},
          {30, 85, "All of interplated values are zero."},
          {115, 220, "M"},
          {255, 220, "M"},
          {10, 115, "In"},
          {10, 175, "Out"}},
         {55, 195, 335},
         {{60, 190}, {200, 330}},
         {55, 195, 335},
         Twenty()},
    };
    for (const auto& c : cases) {
        const auto d = c.draw();
        EXPECT_EQ(Bag(d->Texts()), Bag(c.texts)) << c.what;
        Segments lines;
        for (int x : c.lines)
            lines.push_back({x, 120, x, 200});
        EXPECT_EQ(Bag(d->Segments(kGrey, PS_DOT)), Bag(lines)) << c.what;
        EXPECT_EQ(d->Segments().size(), 0u) << c.what << ": no black strokes";
        std::vector<std::vector<CPoint>> arcs;
        // The arc runs from the left end of the middle row, (180 + 210) / 2 = 195, to its right
        // end. GDI goes counter-clockwise by default, so it passes through the bottom; swapping
        // start and end would give the upper half.
        for (auto [l, r] : c.brackets)
            arcs.push_back({{l, 180}, {r, 210}, {l, 195}, {r, 195}});
        EXPECT_EQ(d->Points(fw::GdiCall::Arc), arcs) << c.what;
        // Points carries coordinates alone, so the pen of each arc is checked from the raw
        // records.
        for (const fw::GdiRecord& r : d->dc.RecordsOf(fw::GdiCall::Arc))
            EXPECT_TRUE(r.penColour == kGrey && r.penStyle == PS_DOT) << c.what;
        // The ellipses are compared in drawing order, not as a bag: the whole input row has to
        // come before the output row.
        auto marks = Marks(c.inputs, 125);
        const auto out = Marks(c.outputs, 185);
        marks.insert(marks.end(), out.begin(), out.end());
        EXPECT_EQ(d->Points(fw::GdiCall::Ellipse), marks) << c.what;
        // A bracket is the lower half of its ellipse: grey below its middle
        // row, nothing above it.
        auto grey = [&](int top, int bottom) {
            // Counts grey pixels in the rows from top up to but not including bottom, leaving out
            // 10 columns at each end of the first bracket. For INTPL, output marks lie within the
            // upper rows, so a mark drawn in grey would be counted there too.
            int n = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = c.brackets[0].first + 10; x < c.brackets[0].second - 10; ++x)
                    n += d->surface.Get(x, y) == 0x646464u;
            return n;
        };
        // The pen is dotted, so the number of grey pixels depends on where the gaps fall; it is
        // enough that some are there.
        EXPECT_GT(grey(200, 210), 0) << c.what;
        EXPECT_EQ(grey(180, 194), 0) << c.what;
    }
}

TEST_F(BlockViewTest, DelayMonitorSketchesTheLineAndRefusesANegativeDelayInRed) {
    // The negative value stands between two valid ones and all three use the same record, so the
    // last case also shows that the warning goes away once m is valid again.
    const struct {
        const char* m;
        bool red;
    } cases[] = {{"100", false}, {"-3", true}, {"400", false}};
    for (const auto& c : cases) {
        Str("DELAY", "DL1", 9) = c.m;
        const auto d = Draw<CDelayView>("DL1");
        Texts texts = {{30, 15, "Parts Name:DELAY(Delay Line), Parts Number:DL1"},
                       {110, 50, "m sample Delay Line"},
                       {50, 95, "I1"},
                       {290, 95, "O1"},
                       {150, 150, std::string("m = ") + c.m}};
        if (c.red) texts.push_back({150, 170, "m should not be a negative value!!"});
        EXPECT_EQ(Bag(d->Texts()), Bag(texts)) << c.m;
        if (c.red) {
            // Only the warning is red. The m line keeps its black, and the DC must end with black
            // text, or whatever is drawn next would inherit the red.
            EXPECT_EQ(d->FindText("m should not be a negative value!!")->textColour, kRed);
            EXPECT_EQ(d->FindText("m = -3")->textColour, RGB(0, 0, 0));
            EXPECT_EQ(d->dc.GetTextColor(), RGB(0, 0, 0)) << "black again";
        }
        // The boxes are the same for every m: three evenly spaced and a fourth after a gap, which
        // five short dashes from x = 195 to 240 fill. The sketch stands for a line of any length.
        EXPECT_EQ(d->Points(fw::GdiCall::Rectangle),
                  (std::vector<std::vector<CPoint>>{{{90, 90}, {115, 115}},
                                                    {{130, 90}, {155, 115}},
                                                    {{170, 90}, {195, 115}},
                                                    {{240, 90}, {265, 115}}}));
        EXPECT_EQ(Bag(d->Segments()), Bag(Segments{{70, 103, 90, 103},
                                                   {115, 103, 130, 103},
                                                   {155, 103, 170, 103},
                                                   {265, 103, 280, 103},
                                                   {195, 103, 200, 103},
                                                   {205, 103, 210, 103},
                                                   {215, 103, 220, 103},
                                                   {225, 103, 230, 103},
                                                   {235, 103, 240, 103}}));
        // The start and end points need not lie on the ellipse: GDI uses the rays from its centre,
        // (180, 128), through them. Both are below the centre, so only the lower part is drawn.
        // The box's bottom edge, 143, is exclusive, which puts the lowest pixel on row 142.
        EXPECT_EQ(
            d->Points(fw::GdiCall::Arc),
            (std::vector<std::vector<CPoint>>{{{100, 113}, {260, 143}, {110, 133}, {260, 133}}}));
        EXPECT_EQ(d->surface.Get(180, 142), 0x000000u) << "the bracket's lowest point";
    }
}

TEST_F(BlockViewTest, QuantiserMonitorShowsItsParametersAndPicture) {
    // No string is set beforehand, so 32768 and 16 are what a fresh record supplies.
    const auto d = Draw<CQtzView>("QZ1");
    EXPECT_EQ(Bag(d->Texts()),
              Bag(Texts{{30, 15, "Parts Name:QTZ(Quantizer), Parts Number:QZ1"},
                        {30, 45, "Dinamic Range drng = 32768, Bit Length N = 16"}}));
    const auto blits = d->dc.RecordsOf(fw::GdiCall::BitBlt);
    // An ASSERT, because the lines after it index the first record; with an EXPECT an empty list
    // would be read out of bounds.
    ASSERT_EQ(blits.size(), 1u);
    // The points are the two destination corners, 400 by 300 pixels apart, and then the source
    // origin.
    EXPECT_EQ(blits[0].logical, (std::vector<CPoint>{{10, 80}, {410, 380}, {0, 0}}));
    EXPECT_EQ(blits[0].rop, SRCCOPY);
    // The picture lands unscaled: black where bitmap 332 is black.
    const auto picture = SimBitmap(IDB_QTZ);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), 400);
    ASSERT_EQ(picture->Height(), 300);
    int black = 0, mismatched = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const bool ink = picture->Get(x, y) == 0;
            black += ink;
            // Counts a difference in either direction, ink lost as well as ink added, but compares
            // only black against not black. Other colours are not checked.
            mismatched += ink != (d->surface.Get(10 + x, 80 + y) == 0);
        }
    // Guards the comparison below: with a blank picture on a blank surface there would be no
    // mismatch either.
    EXPECT_GT(black, 1000);
    EXPECT_EQ(mismatched, 0);
}

// --- the function plots ---------------------------------------------------------------

// The red strokes of a plot drawn at (80, 80).
Segments Curve(const Drawing& d) {
    return d.Segments(kRed);
}

TEST_F(BlockViewTest, FunctionMonitorsWriteTheirEquations) {
    Str("FUNCABS", "FA1", 9) = "-2.5";
    // String 4 holds the coefficient of x^5 and string 7 that of x^2. The strings left alone show
    // their defaults, 1 for x and 0 for the others, which makes the default polynomial y = x.
    Str("FUNCPOLY", "FP1", 4) = "1";
    Str("FUNCPOLY", "FP1", 7) = "-3";
    auto abs = Draw<CFuncAbsView>("FA1");
    EXPECT_NE(abs->FindText("Parts Name:FUNCABS(Absolute Value Function), Parts Number:FA1"),
              nullptr);
    // Relies on drawing order: the title is the first text and the equation the second.
    EXPECT_EQ(abs->Texts()[1], (Drawing::Text{10, 35, "y =   | x + (-2.5) | "}));
    auto poly = Draw<CFuncPolyView>("FP1");
    EXPECT_EQ(
        poly->Texts()[0],
        (Drawing::Text{10, 15, "Parts Name:FUNCPOLY(Polynomial Function), Parts Number:FP1"}));
    EXPECT_EQ(poly->Texts()[1],
              (Drawing::Text{10, 35, "y =  1 x^5 + 0 x^4 + 0 x^3 + -3 x^2 + 1 x + 0"}));
}

TEST_F(BlockViewTest, DefaultCurvesAreTheVAndTheDiagonal) {
    // Range +-1000: s = 400 / 2000, h = 20.  |x| at i = 0 is 1000: y = 280 - 200.
    auto abs = Draw<CFuncAbsView>("FA1");
    const Segments v = Curve(*abs);
    // 100 samples, 4 pixels apart, are joined by 99 strokes, so the last sample is x = -1000 + 99
    // * 20 = 980, at column 80 + 4 * 99 = 476 and row 280 - 980 * 0.2 = 84. The curve therefore
    // stops one step short of the frame's right edge at 480.
    ASSERT_EQ(v.size(), 99u);
    EXPECT_EQ(v.front(), (Drawing::Segment{80, 80, 84, 84}));
    EXPECT_EQ(v[49], (Drawing::Segment{276, 276, 280, 280})) << "down to the centre";
    EXPECT_EQ(v[50], (Drawing::Segment{280, 280, 284, 276}));
    EXPECT_EQ(v.back(), (Drawing::Segment{472, 88, 476, 84})) << "ends at x = 980";
    auto poly = Draw<CFuncPolyView>("FP1");
    const Segments diagonal = Curve(*poly);
    ASSERT_EQ(diagonal.size(), 99u);
    EXPECT_EQ(diagonal.front(), (Drawing::Segment{80, 480, 84, 476}));
    EXPECT_EQ(diagonal.back(), (Drawing::Segment{472, 88, 476, 84}));
    // This pixel is also the corner of the black frame, so finding red here shows that the curve
    // is drawn after the frame.
    EXPECT_EQ(abs->surface.Get(80, 80), 0xFF0000u) << "the curve's first pixel";
}

TEST_F(BlockViewTest, PlotGridFrameAndLabels) {
    Drawing d;
    CPen* pen = d.dc.GetCurrentPen();
    // The y range is deliberately lopsided, -500 to 2000, so that the upper and lower labels
    // differ in size and the centre label can be told from a computed midpoint, which would be
    // 750.
    CFuncAbsView::DrawPlot(&d.dc, 80, 80, -1000, 1000, -500, 2000, 0);
    Segments grid;
    for (int k = 0; k <= 10; ++k) {
        grid.push_back({80, 80 + 40 * k, 480, 80 + 40 * k});
        grid.push_back({80 + 40 * k, 80, 80 + 40 * k, 480});
    }
    EXPECT_EQ(Bag(d.Segments(kGrey, PS_DOT)), Bag(grid));
    // The solid axes lie on top of the middle grid lines (k = 5), which are still drawn dotted;
    // both sets are expected.
    EXPECT_EQ(Bag(d.Segments(kGrey, PS_SOLID)),
              Bag(Segments{{80, 280, 480, 280}, {280, 80, 280, 480}}));
    EXPECT_EQ(Bag(d.Segments(RGB(0, 0, 0))),
              Bag(Segments{
                  {80, 80, 480, 80}, {480, 80, 480, 480}, {480, 480, 80, 480}, {80, 480, 80, 80}}));
    // "%4.2e" labels; the centre labels read 0 whatever the range.
    EXPECT_EQ(Bag(d.Texts()), Bag(Texts{{60, 485, "-1.00e+03"},
                                        {270, 485, "0"},
                                        {460, 485, "1.00e+03"},
                                        {10, 60, "2.00e+03"},
                                        {60, 270, "0"},
                                        {10, 460, "-5.00e+02"}}));
    // The pens the plot made are gone again: the DC has its own back.
    EXPECT_EQ(d.dc.GetCurrentPen(), pen);
}

TEST_F(BlockViewTest, CurveSegmentsOutsideTheFrameOrNotANumberAreLeftOut) {
    // A stroke needs both of its ends within the frame. With y from 0 to 1000 the scale is 0.4
    // pixels per unit, so 500 lands on row 280 - 200 = 80, the top edge, and still counts, while
    // 501 gives 79.6 and is dropped. These curves show either all 99 strokes or none.
    const struct {
        const char* what;
        double xMin, xMax, yMin, yMax;
        double c5, c4, c1, c0;
        size_t segments;
        Drawing::Segment first;
    } cases[] = {
        // A range not centred on 0 still plots against the centre: 500 of
        // 0..1000 lies on the top edge, 501 beyond it.
        {"500 on the top edge", -1000, 1000, 0, 1000, 0, 0, 0, 500, 99, {80, 80, 84, 80}},
        {"501 above the frame", -1000, 1000, 0, 1000, 0, 0, 0, 501, 0, {}},
        {"yMax equal to yMin", -1000, 1000, 7, 7, 0, 0, 1, 0, 0, {}},
        // 1e10 x is far beyond the 32-bit range except at 0, whose
        // neighbours are outside too.
        {"values beyond any integer", -1000, 1000, -1000, 1000, 0, 0, 1e10, 0, 0, {}},
        {"overflow to infinity", -1000, 1000, -1000, 1000, 1e300, 0, 0, 0, 0, {}},
        // Far from 0, 1e300 x^5 - 1e300 x^4 is inf - inf.
        {"not a number", -1000, 1000, -1000, 1000, 1e300, -1e300, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        Drawing d;
        CFuncPolyView::DrawPlot(&d.dc, 80, 80, c.xMin, c.xMax, c.yMin, c.yMax, c.c5, c.c4, 0, 0,
                                c.c1, c.c0);
        const Segments curve = Curve(d);
        EXPECT_EQ(curve.size(), c.segments) << c.what;
        // A case without strokes has no first stroke to compare; its entry in the table is just a
        // filler.
        if (!curve.empty()) {
            EXPECT_EQ(curve.front(), c.first) << c.what;
        }
        EXPECT_EQ(d.Segments(kGrey, PS_DOT).size(), 22u) << c.what << ": the grid is drawn";
    }
}

// --- the accessors --------------------------------------------------------------------

struct AccessorCase {
    const char* keyword;
    // The document argument is ignored by the callables that Accessors builds: a view without a
    // window finds its document by itself.
    std::function<BlockParams(CPelkDoc*, const CString&)> get;
    std::function<void(CPelkDoc*, const BlockParams&, const CString&)> set;
    std::set<int> gets, sets; // the strings each copies
};

// The accessors of a temporary view of class V (no window: the application's
// schematic document).
template <class V> AccessorCase Accessors(std::set<int> gets, std::set<int> sets) {
    return {V::kKeyword, [](CPelkDoc*, const CString& key) { return V().GetParams(key); },
            [](CPelkDoc*, const BlockParams& r, const CString& key) { V().SetParams(r, key); },
            std::move(gets), std::move(sets)};
}

TEST_F(BlockViewTest, AccessorsCopyTheStringsOfTheirType) {
    // In each row the strings read but not written include 0, the parts number, and 1; the
    // two-input blocks add string 2. A caller can therefore change parameters through SetParams
    // but not rename the record.
    const AccessorCase cases[] = {
        Accessors<CAdderView>({0, 1, 2, 4, 8, 9, 10, 11, 12, 13}, {4, 8, 9, 10, 11, 12, 13}),
        Accessors<CSubtrView>({0, 1, 2, 4, 8, 9, 10, 11, 12, 13}, {4, 8, 9, 10, 11, 12, 13}),
        Accessors<CMulti2View>({0, 1, 2, 4, 8, 9, 10, 11, 12, 13}, {4, 8, 9, 10, 11, 12, 13}),
        Accessors<CMultipView>({0, 1, 9, 10, 11, 12, 13}, {9, 10, 11, 12, 13}),
        Accessors<CDecimView>({0, 1, 8, 9, 10, 11, 12, 13}, {8, 9, 10, 11, 12, 13}),
        Accessors<CIntplView>({0, 1, 9, 10, 11, 12, 13}, {9, 10, 11, 12, 13}),
        Accessors<CDelayView>({0, 1, 9, 10, 11, 12, 13}, {9, 10, 11, 12, 13}),
        Accessors<CFuncAbsView>({0, 1, 9, 10, 11, 12, 13}, {9, 10, 11, 12, 13}),
        Accessors<CFuncPolyView>({0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                                 {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
        Accessors<CQtzView>({0, 1, 7, 8, 9, 10, 11, 12, 13}, {7, 8, 9, 10, 11, 12, 13}),
    };
    for (const AccessorCase& c : cases) {
        // The record holds "s<i>" in string i (the delay m, string 9, a number).
        for (int i = 1; i < 14; ++i)
            Str(c.keyword, "P1", i) = i == 9 ? "5" : ("s" + std::to_string(i)).c_str();
        const BlockParams got = c.get(doc, "P1");
        // Strings outside the type's set must come back empty, although the record holds text in
        // them, so both a missing copy and a surplus one fail.
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(got.str[i], c.gets.count(i) ? Str(c.keyword, "P1", i) : CString())
                << c.keyword << " GetParams string " << i;
        BlockParams put;
        // String 0 is filled as well, with "n0", a different parts number. SetParams must not
        // store it, which the lookup after the loop confirms.
        for (int i = 0; i < 14; ++i)
            put.str[i] = i == 9 ? "6" : ("n" + std::to_string(i)).c_str();
        c.set(doc, put, "P1");
        for (int i = 1; i < 14; ++i) {
            // A copied string holds the new value; one outside the set keeps what was put in
            // before GetParams was called.
            const std::string want = c.sets.count(i) ? put.str[i].str()
                                     : i == 9        ? "5"
                                                     : "s" + std::to_string(i);
            EXPECT_EQ(Str(c.keyword, "P1", i).str(), want)
                << c.keyword << " SetParams string " << i;
        }
        EXPECT_EQ(doc->m_params.FindRecord(c.keyword, "P1"), 0) << c.keyword << ": number kept";
    }
}

TEST_F(BlockViewTest, KeysResolveAsTheLookupContractSays) {
    // "SelectedPart" stands for the selected part only when it is of the
    // accessor's own type; a number no record holds claims the first free one
    // in GetParams and nothing in SetParams.
    Str("SUBTR", "SB1", 8) = "-1";
    // The selection is an ADDER whose number is also that of a SUBTR record. A lookup by number
    // alone would return that record with its "-1", so the empty result below shows that the type
    // is compared too.
    Select("ADDER", "SB1");
    EXPECT_EQ(CSubtrView().GetParams("SelectedPart").str[0], "");
    EXPECT_EQ(CAdderView().GetParams("SelectedPart").str[0], "SB1") << "claims an ADDER record";
    Select("SUBTR", "SB1");
    EXPECT_EQ(CSubtrView().GetParams("SelectedPart").str[8], "-1");

    BlockParams r;
    r.str[9] = "3";
    CMultipView().SetParams(r, "NEW");
    // Must come before the GetParams call below, since reading an unknown number creates its
    // record. That read then returns the default "2", not the "3" that SetParams was given, so the
    // earlier write left no trace.
    EXPECT_EQ(doc->m_params.FindRecord("MULTIP", "NEW"), -1);
    EXPECT_EQ(CMultipView().GetParams("NEW").str[9], "2") << "a fresh record's default";
    EXPECT_EQ(doc->m_params.FindRecord("MULTIP", "NEW"), 0);

    // "ViewTitle": the monitor's frame title.
    Str("MULTIP", "MP7", 9) = "7.5";
    CMultipView* monitor = Monitor<CMultipView>("MP7");
    EXPECT_EQ(monitor->GetParams("ViewTitle").str[9], "7.5");
    EXPECT_EQ(CMultipView().GetParams("ViewTitle").str[0], "") << "no window, no title";
}

TEST_F(BlockViewTest, DelayAccessorsCarryTheLineEntriesTheDelayUses) {
    // A reference to the document's own record, not a copy, so the checks at the end see what
    // SetParams wrote.
    BlockParams& stored = Record("DELAY", "DL1");
    Str("DELAY", "DL1", 9) = "3";
    for (int k = 0; k < 400; ++k)
        stored.lineL[k] = stored.lineR[k] = k + 1;
    // With m = 3 the entries 0 to 3 are copied, four in all. Entry k was filled with k + 1, so a
    // shifted copy would show.
    const BlockParams got = CDelayView().GetParams("DL1");
    for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(got.lineL[k], k + 1);
    EXPECT_EQ(got.lineL[4], 0.0) << "entries above m are not copied";
    BlockParams put = got;
    // SetParams goes by the m in the record it is given, now 1, not by the stored 3. Entries 0 and
    // 1 become -1, while entry 2, also -1 in the argument, is left out and the stored one stays 2
    // + 1 = 3.
    put.str[9] = "1";
    put.lineL[0] = put.lineL[1] = put.lineL[2] = -1;
    CDelayView().SetParams(put, "DL1");
    EXPECT_EQ(stored.lineL[1], -1);
    EXPECT_EQ(stored.lineL[2], 3) << "entries 0 to the new m only";
}

} // namespace
