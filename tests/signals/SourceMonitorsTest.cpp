// The SIGGEN, TXTIN, WAVIN and GENER monitors, drawn into a recording DC:
// their caption lines, what they plot, the run length they set, and what
// they tell the user (once per condition), including the relocation of a
// missing input file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/dlg/FileDialog.h"
#include "fw/dlg/DlgText.h"
#include "fw/gdi/RecordingDC.h"
#include "signals/formats/WavFile.h"
#include "signals/sources/GenerView.h"
#include "signals/sources/SigGenView.h"
#include "signals/sources/SourceFiles.h"
#include "signals/sources/TxtInView.h"
#include "signals/sources/WavInView.h"
#include "tests/signals/MonitorFixture.h"

namespace {

namespace fs = std::filesystem;

struct Drawing {
    std::vector<std::pair<CPoint, std::string>> texts;
    std::vector<CPoint> trace; // the blue line's points
    int segments = 0;          // blue lines drawn
    std::vector<COLORREF> textColours;

    bool Has(const std::string& text) const {
        for (const auto& t : texts)
            if (t.second == text) return true;
        return false;
    }
    std::string At(CPoint p) const {
        for (const auto& t : texts)
            if (t.first == p) return t.second;
        return "(none)";
    }
};

class SourceMonitors : public sigtest::MonitorFixture {
  protected:
    void SetUp() override {
        MonitorFixture::SetUp();
        dir = testkit::FreshTestDir("sigsrc_mon");
        // A dialog nobody expects ends at once.
        CDialog::SetModalHook([](CDialog& d) { d.EndDialog(IDCANCEL); });
    }
    void TearDown() override {
        fw::ClearFileDialogAnswers();
        MonitorFixture::TearDown();
        fs::remove_all(dir);
    }

    // The record of a part of the keyword's table, claimed for partsNo.
    template <class R> R& Record(const char* keyword, const char* partsNo) {
        doc->m_params.GetParams<R>(keyword, partsNo);
        return doc->m_params.Records<R>(keyword)[doc->m_params.FindRecord(keyword, partsNo)];
    }

    // One drawing of the view, then what it posted itself (file requests).
    Drawing Draw(CView* view) {
        fw::Surface surface(900, 500, fw::Surface::Format::Color32, 0xFFFFFF);
        CRecordingDC dc;
        dc.Attach(&surface);
        view->OnDraw(&dc);
        Drawing d;
        for (const fw::GdiRecord& r : dc.Records()) {
            if (r.call == fw::GdiCall::TextOut) {
                d.texts.push_back({r.logical[0], r.text});
                d.textColours.push_back(r.textColour);
            }
            if (r.call == fw::GdiCall::LineTo && r.penColour == RGB(0, 0, 255)) {
                ++d.segments;
                if (d.trace.empty() || d.trace.back() != r.logical[0])
                    d.trace.push_back(r.logical[0]);
                d.trace.push_back(r.logical[1]);
            }
        }
        fw::automation::RunUntilIdle();
        return d;
    }

    std::string Write(const char* name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    fs::path dir;
};

TEST_F(SourceMonitors, SigGenShowsTenPeriodsAndSetsTheRunLength) {
    SigGenFftParams& rec = Record<SigGenFftParams>("SIGGEN", "S1");
    rec.str[6] = "8000";
    rec.str[7] = "1000";
    rec.str[9] = "10000";
    rec.str[10] = "0.5";
    auto* view = Open<CSigGenView>(RUNTIME_CLASS(CSigGenView), "S1");
    const Drawing d = Draw(view);
    EXPECT_EQ(d.At({10, 15}), "Parts Name:SIGGEN(Signal Generator), Parts Number:S1");
    EXPECT_EQ(d.At({10, 35}),
              "Sampling Freq:8000, Signal Freq:1000, Magnitude:10000, Time length:0.5[s]");
    // Ten periods: 10 / 1000 x 8000 = 80 positions, the magnitude as Y Range.
    ASSERT_EQ(d.trace.size(), 80u);
    for (int i = 0; i < 80; ++i) {
        const int y = 170 - static_cast<int>(std::trunc(100.0 * std::sin(i * M_PI / 4.0)));
        EXPECT_NEAR(d.trace[i].y, y, 1) << i; // trunc of values near whole numbers
        EXPECT_EQ(d.trace[i].x, 90 + 500 * i / 80) << i;
    }
    EXPECT_EQ(d.At({10, 60}), "1.0e+04");
    EXPECT_EQ(d.At({560, 285}), "1.000e-02"); // 80 / 8000 s
    EXPECT_EQ(doc->m_nRunLength, 4000);       // 0.5 s x 8000 Hz
    EXPECT_TRUE(Boxes().empty());

    // With the scale set: X Range 0.001 s (8 positions), Y Range 20000, from
    // X Offset 0.002 s (sample 16).
    rec.bScaleSet = 1;
    rec.str[2] = "0.001";
    rec.str[3] = "20000";
    rec.str[4] = "0.002";
    rec.str[5] = "0";
    const Drawing m = Draw(view);
    ASSERT_EQ(m.trace.size(), 8u);
    EXPECT_EQ(m.trace[0], CPoint(90, 170)); // sample 16: sin(4 pi) = 0
    // Sample 18 is 10000 sin(18 x 2 pi / 8) with 2 pi as 6.2831852: just
    // under 10000, so just under half the box.
    EXPECT_EQ(m.trace[2], CPoint(90 + 125, 121));
    EXPECT_EQ(m.At({60, 285}), "2.000e-03");
    EXPECT_EQ(m.At({10, 60}), "2.0e+04");

    // A shorter signal lowers the run length: it is the monitor's own.
    rec.str[10] = "0.01";
    Draw(view);
    EXPECT_EQ(doc->m_nRunLength, 80);
}

TEST_F(SourceMonitors, SigGenRefusedParameterIsToldOncePerCondition) {
    SigGenFftParams& rec = Record<SigGenFftParams>("SIGGEN", "S1");
    rec.str[7] = "0";
    rec.str[8] = "TRI";
    const std::string box =
        "Signal Frequency of SIGGEN (S1) is out of range.  \r\nChange parameters of S1  ";
    auto* view = Open<CSigGenView>(RUNTIME_CLASS(CSigGenView), "S1"); // paints once
    EXPECT_EQ(Boxes(), std::vector<std::string>{box});
    Draw(view); // the repaints after the box
    Draw(view);
    EXPECT_TRUE(Boxes().empty());
    // The condition goes and comes back: told again.
    rec.str[7] = "100";
    Draw(view);
    rec.str[7] = "0";
    Draw(view);
    EXPECT_EQ(Boxes(), std::vector<std::string>{box});
}

TEST_F(SourceMonitors, AnUnnumberedPartShowsTheRedLineAndItsBoxOnce) {
    auto* view = Open<CSigGenView>(RUNTIME_CLASS(CSigGenView), "");
    const Drawing d = Draw(view);
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.At({40, 85}), "No Parts Number for this component!!");
    EXPECT_EQ(d.textColours[0], RGB(255, 0, 0));
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(doc->m_bShowNoNumberHelp[7], 0);
    Draw(view);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(d.trace.empty());
}

TEST_F(SourceMonitors, TxtInPlotsItsFileWithTheStoredCount) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += std::to_string(i % 10 - 5) + "\r\n";
    SampleFileParams& rec = Record<SampleFileParams>("TXTIN", "T1");
    rec.str[2] = Write("in.txt", text).c_str();
    rec.str[3] = "in.txt";
    rec.str[11] = "1000";
    auto* view = Open<CTxtInView>(RUNTIME_CLASS(CTxtInView), "T1");
    const Drawing d = Draw(view);
    EXPECT_EQ(d.At({10, 15}), "Parts Name:TXTIN(Text File Input), Parts Number:T1");
    // 1000 / 22050 s = 0.04535 s.
    EXPECT_EQ(d.At({10, 35}), "Sampling frequency:22050, Samples:1000, Time length:4.5e-02[s]");
    EXPECT_EQ(doc->m_nRunLength, 1000);
    // Automatic scale: the peak 5 as Y Range, every sample over the width.
    EXPECT_EQ(doc->m_dAutoYRange, 5.0);
    EXPECT_EQ(d.At({10, 60}), "5.0e+00");
    ASSERT_FALSE(d.trace.empty());
    EXPECT_EQ(d.trace.front(), CPoint(90, 270)); // -5 of 5: the bottom edge
    EXPECT_EQ(d.trace.back(), CPoint(589, 90));  // 4 of 5
    // A stored count below the file's: only that many samples are shown.
    rec.str[11] = "10";
    const Drawing s = Draw(view);
    EXPECT_EQ(s.trace.size(), 10u);
    EXPECT_EQ(s.At({10, 35}), "Sampling frequency:22050, Samples:10, Time length:4.5e-02[s]");
}

TEST_F(SourceMonitors, TxtInRefusedInputsAreToldOnce) {
    struct Case {
        const char* name;
        std::string path;
        std::string box;
    };
    const Case cases[] = {
        {"no file", "", "Input file for T1 is not defined.  "},
        {"illegal", Write("bad.txt", "1\n2\nthree\n"), sigsrc::kIllegalTextMessage},
    };
    for (const Case& c : cases) {
        SampleFileParams& rec = Record<SampleFileParams>("TXTIN", "T1");
        rec.str[2] = c.path.c_str();
        rec.str[3] = "bad.txt";
        auto* view = Open<CTxtInView>(RUNTIME_CLASS(CTxtInView), "T1"); // paints once
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.name;
        const Drawing d = Draw(view);
        EXPECT_TRUE(d.trace.empty()) << c.name;
        Draw(view);
        EXPECT_TRUE(Boxes().empty()) << c.name;
        view->GetParentFrame()->DestroyWindow();
    }
}

TEST_F(SourceMonitors, AMissingFileIsAskedForAfterThePaintAndStored) {
    const std::string moved = Write("moved.txt", "1 2 3");
    SampleFileParams& rec = Record<SampleFileParams>("TXTIN", "T1");
    rec.str[2] = (dir / "old" / "data.txt").string().c_str();
    rec.str[3] = "data.txt";
    fw::QueueFileDialogAnswer(moved);
    auto* view = Open<CTxtInView>(RUNTIME_CLASS(CTxtInView), "T1"); // asks after the paint
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "data.txt can not be found!!  \r\nPlease point out its location.  "});
    EXPECT_EQ(rec.str[2], moved.c_str());
    EXPECT_EQ(rec.str[3], "moved.txt");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Draw(view).trace.size(), 0u); // count string 11 is not refreshed...
    EXPECT_EQ(doc->m_nRunLength, 3);        // ...but the file is read without asking
    EXPECT_TRUE(Boxes().empty());

    // Cancelled: asked once, then not again until the schematic is analysed.
    rec.str[2] = (dir / "nowhere.txt").string().c_str();
    rec.str[3] = "nowhere.txt";
    fw::QueueFileDialogAnswer("");
    Draw(view);
    EXPECT_EQ(Boxes().size(), 1u);
    Draw(view);
    Draw(view);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(fw::QueuedFileDialogAnswers(), 0u);
}

TEST_F(SourceMonitors, WavInShowsTheChosenChannelAndRefreshesTheFormat) {
    const std::string path = (dir / "st.wav").string();
    const double left[] = {1000, -2000, 3000, 0}, right[] = {-100, 200, -16000, 50};
    ASSERT_EQ(sigformats::WriteWave(path.c_str(), 11025, 16, 2, left, right, 4),
              sigformats::WavStatus::Ok);
    SampleFileParams& rec = Record<SampleFileParams>("WAVIN", "W1");
    rec.str[2] = path.c_str();
    rec.str[3] = "st.wav";
    rec.str[14] = "2";
    auto* view = Open<CWavInView>(RUNTIME_CLASS(CWavInView), "W1");
    const Drawing d = Draw(view);
    EXPECT_EQ(d.At({10, 15}), "Parts Name:WAVIN(Wave File Input), Parts Number:W1");
    // 4 / 11025 s = 3.6e-04 s; the record's defaults give way to the header.
    EXPECT_EQ(d.At({10, 35}), "Sampling frequency:11025, Bits:16, Channels:2, Samples in 1ch:4, "
                              "Time length:3.6e-04[s]");
    EXPECT_EQ(d.At({10, 110}), "Rch data");
    EXPECT_EQ(rec.str[11], "4");
    EXPECT_EQ(rec.str[12], "52");
    EXPECT_EQ(rec.str[13], "16");
    EXPECT_EQ(doc->m_nRunLength, 4);
    // Automatic Y Range: the larger peak of both channels.
    EXPECT_EQ(doc->m_dAutoYRange, 16000.0);
    ASSERT_EQ(d.trace.size(), 4u);
    EXPECT_EQ(d.trace[2], CPoint(90 + 250, 270)); // -16000 of 16000
    rec.str[14] = "1";
    const Drawing l = Draw(view);
    EXPECT_EQ(l.At({10, 110}), "Lch data");
    EXPECT_EQ(l.trace[2], CPoint(90 + 250, 170 - 18)); // 3000 x 100 / 16000 = 18.75
}

TEST_F(SourceMonitors, WavInChannelSelectOfMonoAndStereoFiles) {
    SampleFileParams& rec = Record<SampleFileParams>("WAVIN", "W1");
    rec.str[10] = "1";
    rec.str[14] = "2";
    auto* view = Open<CWavInView>(RUNTIME_CLASS(CWavInView), "W1");
    bool leftEnabled = true, rightEnabled = true;
    CDialog::SetModalHook([&](CDialog& dlg) {
        leftEnabled = dlg.GetDlgItem(1093)->IsWindowEnabled();
        rightEnabled = dlg.GetDlgItem(1094)->IsWindowEnabled();
        fw::DlgPress(&dlg, "OK");
    });
    view->OnChannelSelect();
    EXPECT_FALSE(leftEnabled);
    EXPECT_FALSE(rightEnabled);
    EXPECT_EQ(rec.str[14], "2"); // a mono file keeps its choice
    EXPECT_TRUE(doc->IsModified());

    rec.str[10] = "2";
    UINT wasLeft = 1;
    CDialog::SetModalHook([&](CDialog& dlg) {
        wasLeft = static_cast<CDialog&>(dlg).IsDlgButtonChecked(1093);
        fw::DlgCheck(&dlg, "1093", true);
        fw::DlgPress(&dlg, "OK");
    });
    view->OnChannelSelect();
    EXPECT_EQ(wasLeft, 0u);
    EXPECT_EQ(rec.str[14], "1");
}

TEST_F(SourceMonitors, GenerPlotsFourHundredSamplesOfItsSlot) {
    auto* view = Open<CGenerView>(RUNTIME_CLASS(CGenerView), "GENER");
    const Drawing d = Draw(view);
    // Defaults: 1000 Hz at 22050 Hz, magnitude 50, full scale 100: 399
    // segments over 400 positions.
    ASSERT_EQ(d.trace.size(), 400u);
    for (int i : {0, 5, 11, 399}) {
        const double v = 50.0 * std::sin(i * 6.2831852 * 1000 / 22050);
        EXPECT_EQ(d.trace[i],
                  CPoint(90 + static_cast<int>(i * 1.25), 170 - static_cast<int>(std::trunc(v))))
            << i;
    }
    EXPECT_EQ(d.At({60, 285}), "0.00e+00");
    EXPECT_EQ(d.At({560, 285}), "1.81e-02"); // 400 / 22050 s
    EXPECT_EQ(d.At({10, 60}), "1.0e+02");
    EXPECT_FALSE(d.Has(fw::Utf8ToCp932("周波数：1000，振幅：50")));

    // A named slot (the dialog names it) shows its part's lines.
    *doc->m_params.String("GENER", 0, 0) = "G1";
    *doc->m_params.String("GENER", 0, 4) = "80";
    view->m_strShownPart = "G1";
    view->m_nXRange = 200;
    view->m_nXOffset = 100;
    const Drawing n = Draw(view);
    EXPECT_EQ(n.At({90, 20}), fw::Utf8ToCp932("部品名: GENER（信号発生器），部品番号: G1"));
    EXPECT_EQ(n.At({90, 40}), fw::Utf8ToCp932("周波数：1000，振幅：80"));
    // X offset 100 of 200 positions: samples 100 .. 199 from the left edge,
    // the first label 100 x 200 / 22050 s.
    ASSERT_EQ(n.trace.size(), 100u);
    EXPECT_EQ(n.trace.back().x, 90 + static_cast<int>(99 * 2.5));
    EXPECT_EQ(n.At({60, 285}), "9.07e-01");
    // An X range beyond the 400 samples reads none past them.
    view->m_nXRange = 100000;
    view->m_nXOffset = 0;
    EXPECT_EQ(Draw(view).segments, 399);
}

} // namespace
