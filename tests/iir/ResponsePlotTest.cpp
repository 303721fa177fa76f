// The response plot of the filter monitors, read back from a recording DC:
// where the curves, grid and labels land for known responses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fw/gdi/RecordingDC.h"
#include "fw/gdi/Surface.h"
#include "iir/plot/ResponsePlot.h"

namespace {

struct Plot {
    fw::Surface surface{800, 600};
    CRecordingDC dc;
    Plot() { dc.Attach(&surface); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& r : dc.RecordsOf(fw::GdiCall::TextOut))
            out.push_back(r.text);
        return out;
    }
    // The points of the curve drawn with the pen colour, in call order.
    std::vector<CPoint> Curve(COLORREF colour) const {
        std::vector<CPoint> out;
        for (const auto& r : dc.Records())
            if ((r.call == fw::GdiCall::MoveTo || r.call == fw::GdiCall::LineTo) &&
                r.penColour == colour && r.penStyle == PS_SOLID)
                out.push_back(r.logical.back()); // a line's end point
        return out;
    }
    bool HasText(const std::string& s, CPoint at) const {
        for (const auto& r : dc.RecordsOf(fw::GdiCall::TextOut))
            if (r.text == s && r.logical[0] == at) return true;
        return false;
    }
};

TEST(ResponsePlot, GainAndPhaseOfAFlatResponse) {
    // 0 dB and 0 rad everywhere, top 20 dB over 160 dB: 1.5 pixels per dB,
    // so the gain lies 30 pixels below the top; the phase on the middle line.
    std::vector<double> gain(180, 0.0), phase(180, 0.0);
    Plot p;
    DrawResponseLinear(&p.dc, 50, 105, 22050, 0, 11025, 160, 20, gain.data(), phase.data());
    const auto g = p.Curve(RGB(255, 0, 0));
    ASSERT_EQ(g.size(), 180u + 2); // 180 points and the legend segment
    EXPECT_EQ(g[0], CPoint(50, 135));
    EXPECT_EQ(g[179], CPoint(50 + static_cast<int>(179 * 400.0 / 180), 135));
    EXPECT_EQ(g[180], CPoint(190, 75));
    const auto ph = p.Curve(RGB(0, 255, 0));
    EXPECT_EQ(ph[0], CPoint(50, 225));
    // Labels: "%4.0f" for a range of 160, from the top down in steps of 20.
    EXPECT_TRUE(p.HasText("  20", CPoint(5, 95)));
    EXPECT_TRUE(p.HasText("   0", CPoint(5, 125)));
    EXPECT_TRUE(p.HasText("-140", CPoint(5, 335)));
    EXPECT_TRUE(p.HasText("0.00e+00", CPoint(30, 355)));
    EXPECT_TRUE(p.HasText("5.51e+03", CPoint(230, 355)));
    EXPECT_TRUE(p.HasText("1.10e+04", CPoint(430, 355)));
    EXPECT_TRUE(p.HasText("[Hz]", CPoint(510, 355)));
}

TEST(ResponsePlot, LabelFormatsFollowTheRange) {
    std::vector<double> gain(180, 0.0), phase(180, 0.0);
    Plot tenDb, oneDb;
    DrawResponseLinear(&tenDb.dc, 50, 105, 22050, 0, 11025, 10, 20, gain.data(), phase.data());
    DrawResponseLinear(&oneDb.dc, 50, 105, 22050, 0, 11025, 1, 20, gain.data(), phase.data());
    EXPECT_TRUE(tenDb.HasText(" 20.0", CPoint(5, 95)));
    EXPECT_TRUE(tenDb.HasText(" 18.8", CPoint(5, 125))); // 20 - 10/8 = 18.75
    EXPECT_TRUE(tenDb.HasText(" 10.0", CPoint(5, 335)));
    EXPECT_TRUE(oneDb.HasText("20.00", CPoint(5, 95)));
    EXPECT_TRUE(oneDb.HasText("19.88", CPoint(5, 125))); // 19.875
}

TEST(ResponsePlot, OutOfRangeValuesStayDrawable) {
    std::vector<double> gain(180, 0.0), phase(180, 0.0);
    gain[0] = -std::numeric_limits<double>::infinity();
    gain[1] = std::numeric_limits<double>::quiet_NaN();
    gain[2] = -1000; // far below the bottom
    gain[3] = 1e300; // far above the top
    phase[0] = 3.3;  // 126 pixels up: clipped to the top edge on the linear axis
    phase[1] = std::numeric_limits<double>::quiet_NaN();
    Plot p;
    DrawResponseLinear(&p.dc, 50, 105, 22050, 0, 11025, 160, 20, gain.data(), phase.data());
    const auto g = p.Curve(RGB(255, 0, 0));
    EXPECT_EQ(g[0].y, 105 + 240);
    EXPECT_EQ(g[1].y, 105 + 240);
    EXPECT_EQ(g[2].y, 105 + 240);
    EXPECT_LT(g[3].y, 105); // above the box, but a real pixel
    const auto ph = p.Curve(RGB(0, 255, 0));
    EXPECT_EQ(ph[0].y, 105);
    EXPECT_EQ(ph[1].y, 225);
}

TEST(ResponsePlot, LogAxisDecades) {
    // fs 22050 and start 0: the axis runs over three decades from 11.025 Hz;
    // the powers of ten 100 and 1000 get labels, 10 lies below the start.
    std::vector<double> gain(180, 0.0), phase(180, 0.0);
    Plot p;
    DrawResponseLog(&p.dc, 50, 105, 22050, 0, 160, 20, gain.data(), phase.data());
    const double f0 = 11.025;
    auto xOf = [&](double f) { return static_cast<int>(400 * std::log10(f / f0) / 3.0); };
    EXPECT_TRUE(p.HasText("1.00e+02", CPoint(50 + xOf(100) - 15, 348)));
    EXPECT_TRUE(p.HasText("1.00e+03", CPoint(50 + xOf(1000) - 15, 348)));
    EXPECT_TRUE(p.HasText("1.00e+04", CPoint(50 + xOf(10000) - 15, 348)));
    for (const auto& t : p.Texts())
        EXPECT_NE(t, "1.00e+01");
    // A grid line at 20 Hz (2 x 10).
    bool line20 = false;
    for (const auto& r : p.dc.RecordsOf(fw::GdiCall::MoveTo))
        if (r.penStyle == PS_DOT && r.logical[0] == CPoint(50 + xOf(20), 105)) line20 = true;
    EXPECT_TRUE(line20);
}

TEST(ResponsePlot, LogAxisWithoutAPositiveStartDrawsNoDecades) {
    std::vector<double> gain(180, 0.0), phase(180, 0.0);
    Plot p;
    DrawResponseLog(&p.dc, 50, 105, 22050, -5, 160, 20, gain.data(), phase.data());
    for (const auto& t : p.Texts())
        EXPECT_EQ(t.find("e+"), std::string::npos) << t;
}

} // namespace
