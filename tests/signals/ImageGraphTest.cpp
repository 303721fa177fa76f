// The stem graph HIST draws its histogram with, read back from a recording
// device context.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fw/gdi/gdi.h"
#include "signals/image/ImageDisplay.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Plotted {
    std::map<int, int> stems;                     // x -> y of the stem's free end
    std::vector<std::pair<CPoint, CPoint>> lines; // the segments between points
    std::vector<std::pair<CPoint, CPoint>> grid;
    std::map<std::string, CPoint> labels;
};

Plotted Plot(const std::vector<double>& data, int x0, int y0) {
    fw::Surface surface(800, 400);
    CRecordingDC dc;
    dc.Attach(&surface);
    PlotGraph(&dc, x0, y0, data.data(), kBlue);
    Plotted out;
    for (const fw::GdiRecord& r : dc.Records()) {
        if (r.call == fw::GdiCall::TextOut) out.labels[r.text] = r.logical[0];
        if (r.call != fw::GdiCall::LineTo) continue;
        const CPoint from = r.logical[0], to = r.logical[1];
        if (r.penStyle == PS_DOT) {
            EXPECT_EQ(r.penColour, RGB(100, 100, 100));
            out.grid.emplace_back(from, to);
        } else if (from.x == to.x && from.y == y0) {
            EXPECT_EQ(r.penColour, kBlue);
            out.stems[from.x] = to.y;
        } else {
            out.lines.emplace_back(from, to);
        }
    }
    return out;
}

TEST(PlotGraph, DrawsAStemForEveryPointFirstAndLastIncluded) {
    std::vector<double> data(256, 0.0);
    data[0] = 50.0;     // -100 x 50 / 256 = -19.53: 19 pixels up
    data[1] = -128.0;   // 50 pixels down
    data[128] = 1000.0; // beyond full scale: the top of the box
    data[255] = 256.0;  // full scale: 100 pixels up
    const int x0 = 50, y0 = 130;
    const Plotted p = Plot(data, x0, y0);

    ASSERT_EQ(p.stems.size(), 256u);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(p.stems.count(x0 + 2 * i), 1u) << "stem " << i;
    EXPECT_EQ(p.stems.at(x0), y0 - 19);
    EXPECT_EQ(p.stems.at(x0 + 2), y0 + 50);
    EXPECT_EQ(p.stems.at(x0 + 256), y0 - 100);
    EXPECT_EQ(p.stems.at(x0 + 510), y0 - 100);
    EXPECT_EQ(p.stems.at(x0 + 4), y0);

    // The line runs through all 256 points: 255 segments, the last into
    // point 255.
    ASSERT_EQ(p.lines.size(), 255u);
    EXPECT_EQ(p.lines.front(), std::make_pair(CPoint(x0, y0 - 19), CPoint(x0 + 2, y0 + 50)));
    EXPECT_EQ(p.lines.back(), std::make_pair(CPoint(x0 + 508, y0), CPoint(x0 + 510, y0 - 100)));

    // The grid: three rows and three columns over the 512 x 200 box.
    const std::vector<std::pair<CPoint, CPoint>> grid = {
        {{50, 130}, {562, 130}}, {{50, 30}, {562, 30}},   {{50, 230}, {562, 230}},
        {{50, 30}, {50, 230}},   {{306, 30}, {306, 230}}, {{562, 30}, {562, 230}},
    };
    EXPECT_EQ(p.grid, grid);

    // Labels: "%7d" of 256, "%6d" of -256, and 128 / 22050 and 256 / 22050
    // in "%7.4f".
    const std::map<std::string, CPoint> labels = {
        {"    256", {-5, 22}},   {"  -256", {-5, 222}},   {"0", {30, 122}},
        {" 0.0058", {276, 238}}, {" 0.0116", {532, 238}},
    };
    EXPECT_EQ(p.labels, labels);
}

} // namespace
