// The pictures the LINEIN and LINEOUT threads draw of a block, drawn into a
// logged device context.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "schematic/ParamStore.h"
#include "signals/realtime/LineImages.h"
#include "tests/signals/FftTestSupport.h"

namespace {

using namespace lineaudio;
using fft_test::Drawing;

constexpr std::uint32_t kBlue = 0x0000FF;

// The record a new LINEIN part gets: the document's defaults.
LineAudioParams Defaults(const char* keyword = "LINEIN", const char* partsNo = "L1") {
    // The store is empty, so asking it for an unknown part yields the default record. The record
    // is returned by value: it outlives the local store, and a test can change its strings without
    // affecting the next call.
    ParamStore store;
    return store.GetParams<LineAudioParams>(keyword, partsNo);
}

// The axis labels may be padded on the left to a fixed width, so the leading blanks are cut before
// comparing. A text of blanks alone becomes an empty string, and repeated labels merge into one
// entry; use Texts() where position or number matters.
std::set<std::string> Trimmed(const Drawing& d) {
    std::set<std::string> out;
    for (const auto& [x, y, text] : d.Texts()) {
        const size_t first = text.find_first_not_of(' ');
        out.insert(first == std::string::npos ? "" : text.substr(first));
    }
    return out;
}

// A block with a constant level in each channel, which makes the height of the trace and the
// spectrum easy to predict. The member's initializer runs before the constructor body although it
// is written below it, so b already points to a block when the fills run.
struct Block {
    Block(double left, double right) {
        std::fill(std::begin(b->left), std::end(b->left), left);
        std::fill(std::begin(b->right), std::end(b->right), right);
    }
    std::unique_ptr<LineInBlock> b = std::make_unique<LineInBlock>();
};

TEST(LineImages, DefaultsShowTheFirst2016SamplesOfTheLeftChannel) {
    const Block block(24000.0, -24000.0);
    std::array<double, 2048> spectrum{};
    Drawing d;
    DrawLineInImage(&d.dc, Defaults(), *block.b, spectrum.data());
    using T = Drawing::Text;
    const std::vector<T> texts = d.Texts();
    EXPECT_EQ(texts[0], T(60, 5, "Parts Name: LINEIN(Line Input), Parts Number:L1"));
    EXPECT_EQ(texts[1], T(60, 25, "Showing Lch"));
    // X Range 0.042 s at 48000 Hz: trunc(2016.0) positions, 0.042 s at the
    // right edge, below the box of the plot at (90, 160).
    EXPECT_TRUE(d.HasText("4.200e-02"));
    EXPECT_NE(std::find(texts.begin(), texts.end(), T(560, 275, "4.200e-02")), texts.end());
    // Y Range 40000: 24000 is 60 units above the centre line.
    EXPECT_EQ(d.surface.Get(300, 100), kBlue);
    // The right channel's -24000 would lie as far below the centre line at y = 160 as the left one
    // lies above it: 160 + 60 = 220. White here shows that the right channel is not drawn along
    // with the left.
    EXPECT_EQ(d.surface.Get(300, 220), 0xFFFFFFu);
    EXPECT_TRUE(d.RedTexts().empty());
}

// String 19 holds the channel to show. The comparison is with "1" alone, so an empty or unknown
// string falls to the right channel and is not refused. The two pixels swap roles against the
// default case: the trace is now at y = 220 and the place at y = 100 stays white.
TEST(LineImages, ChannelStringPicksTheRightOneForAnythingButOne) {
    const Block block(24000.0, -24000.0);
    std::array<double, 2048> spectrum{};
    for (const char* channel : {"2", "", "L"}) {
        LineAudioParams rec = Defaults();
        rec.str[19] = channel;
        Drawing d;
        DrawLineInImage(&d.dc, rec, *block.b, spectrum.data());
        EXPECT_TRUE(d.HasText("Showing Rch")) << channel;
        EXPECT_EQ(d.surface.Get(300, 220), kBlue) << channel;
        EXPECT_EQ(d.surface.Get(300, 100), 0xFFFFFFu) << channel;
    }
}

// Strings 8 and 9 are the top and bottom of the dB range and string 10 is the axis, linear for "1"
// and logarithmic for other text such as "0" or "log". The fixed 150 to 50 dB applies when the
// axis is linear and bScaleSet is still 0; the other combinations use the record's 120 to -30.
TEST(LineImages, SpectrumRangeIsFixedUntilTheScaleIsConfirmedOnALinearAxis) {
    const Block block(1000.0, 0.0);
    std::array<double, 2048> spectrum{};
    const struct {
        const char* axis;
        int confirmed;
        const char *top, *bottom; // the dB labels of the frame
    } cases[] = {
        {"1", 0, "150.0", "50.0"},  // a linear axis: 150 to 50 dB first
        {"1", 1, "120.0", "-30.0"}, // then the record's range
        {"0", 0, "120.0", "-30.0"}, // a log axis always has the record's
        {"log", 1, "120.0", "-30.0"},
    };
    for (const auto& c : cases) {
        LineAudioParams rec = Defaults();
        rec.str[5] = "freq";
        rec.str[8] = "120";
        rec.str[9] = "-30";
        rec.str[10] = c.axis;
        rec.bScaleSet = c.confirmed;
        Drawing d;
        DrawLineInImage(&d.dc, rec, *block.b, spectrum.data());
        const std::set<std::string> t = Trimmed(d);
        EXPECT_TRUE(t.count("Showing Lch, FFT Points:2048")) << c.axis << c.confirmed;
        EXPECT_TRUE(t.count(c.top)) << c.axis << c.confirmed;
        EXPECT_TRUE(t.count(c.bottom)) << c.axis << c.confirmed;
        // The labels alone would also pass with an empty frame, so the trace itself has to be
        // there too.
        EXPECT_GT(d.TraceSegments(), 0u);
        // A constant 1000 has all its energy in bin 0: 1000 x 2048.
        EXPECT_DOUBLE_EQ(spectrum[0], 2048000.0);
    }
}

// String 2 is the number of FFT points and string 18 the frames per block, and both are free text
// in the record. A wrong value must stop the drawing, since the sample arrays end at 2048. The
// cases sit on the limits: 1 is a power of two but below 2, 1000 is in range but no power of two,
// and 4096 is a power of two but longer than the block.
TEST(LineImages, StoredSizesTheBlockCannotServeAreRefusedInRed) {
    const Block block(100.0, 100.0);
    std::array<double, 2048> spectrum{};
    const CString fft = "FFT Points of L1 needs to be a power of two from 2 to 2048!!  ";
    const CString frames = "Frames per block of L1 needs to be from 1 to 2048!!  ";
    const struct {
        const char* mode;
        int string;
        const char* value;
        const char* refusal; // null: drawn
    } cases[] = {
        {"freq", 2, "4096", fft},    {"freq", 2, "1000", fft},   {"freq", 2, "1", fft},
        {"freq", 2, "0", fft},       {"freq", 2, "-2048", fft},  {"freq", 2, "2", nullptr},
        {"freq", 2, "256", nullptr}, {"time", 18, "0", frames},  {"time", 18, "2049", frames},
        {"time", 18, "-1", frames},  {"time", 18, "1", nullptr}, {"time", 18, "2048", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh record for each case keeps a refused value from carrying over into the next one.
        LineAudioParams rec = Defaults();
        rec.str[5] = c.mode;
        rec.str[c.string] = c.value;
        Drawing d;
        DrawLineInImage(&d.dc, rec, *block.b, spectrum.data());
        const auto red = d.RedTexts();
        if (c.refusal) {
            // A refusal consists of two red texts, and the first names the part and the allowed
            // range. The size is asserted before red[0] is read, because an empty list would make
            // that access invalid.
            ASSERT_EQ(red.size(), 2u) << c.value;
            EXPECT_EQ(red[0], Drawing::Text(60, 50, c.refusal));
        } else {
            EXPECT_TRUE(red.empty()) << c.value;
        }
    }
}

// The status is looked at before the samples: a missing parts number or an open input is reported
// even while capturing. Without a capture the peak of 40000 brings no overflow warning. While
// playing, the limit is a magnitude above 32768, so 32768.5 warns and exactly 32768 of either sign
// does not.
TEST(LineImages, LineOutSaysWhyItPlaysSilenceAndWarnsOfOverflow) {
    std::array<double, 2048> spectrum{};
    struct Case {
        LineOutStatus status;
        bool capturing;
        double peak; // one sample of the left channel
        std::vector<std::string> red;
    };
    const std::string warn = "This WAVE may be overflown as 16bits data. Be carefull...";
    const Case cases[] = {
        {LineOutStatus::NoPartsNumber, true, 0.0, {"No Parts Number for this component!!"}},
        {LineOutStatus::OpenInput,
         true,
         0.0,
         {"Port I1 of LO1 is opened", "or there might be duplicated Parts Number. ",
          "Check the schematic and save it again."}},
        {LineOutStatus::Playing,
         false,
         40000.0,
         {"There in no signal from LINEIN.", "Check if LINEIN has begun capturing."}},
        {LineOutStatus::Playing, true, 40000.0, {warn}},
        {LineOutStatus::Playing, true, -40000.0, {warn}},
        {LineOutStatus::Playing, true, 32768.5, {warn}},
        {LineOutStatus::Playing, true, 32768.0, {}},
        {LineOutStatus::Playing, true, -32768.0, {}},
    };
    for (const Case& c : cases) {
        std::vector<double> left(2048, 0.0), right(2048, 0.0);
        // One sample among 2048 silent ones is enough for the warning, so the check has to look
        // through the block and not just at its start or its average.
        left[700] = c.peak;
        Drawing d;
        DrawLineOutImage(&d.dc, Defaults("LINEOUT", "LO1"), c.status, c.capturing, left.data(),
                         right.data(), spectrum.data());
        EXPECT_EQ(d.Texts()[0],
                  Drawing::Text(60, 5, "Parts Name: LINEOUT(Line Output), Parts Number:LO1"));
        std::vector<std::string> red;
        for (const auto& t : d.RedTexts())
            red.push_back(std::get<2>(t));
        EXPECT_EQ(red, c.red) << c.peak;
        // The plot only when the block is the processed capture.
        EXPECT_EQ(d.HasText("Showing Lch"), c.status == LineOutStatus::Playing && c.capturing);
    }
}

} // namespace
