// The source parts in the whole program, driven by scripts from a saved
// schematic: each monitor and parameter dialog opened as a user opens them,
// screenshots checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "signals/formats/WavFile.h"
#include "tests/signals_app/SourcesAppSupport.h"

namespace {

using namespace sigapp;

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF;
// The framework's active caption bar and dialog face.
constexpr std::uint32_t kActiveCaption = 0x0A246A, kFace = 0xF0F0F0;

class SourcesScript : public SourcesApp {
  protected:
    void BuildSources() {
        // A stereo WAV file and a text file of samples beside the schematic.
        std::vector<double> left(2205), right(2205);
        for (int i = 0; i < 2205; ++i) {
            left[i] = 8000.0 * std::sin(i * 2 * M_PI * 50 / 22050.0);
            right[i] = (i % 441) * 50.0 - 11000.0; // a sawtooth from -11000 to 11000
        }
        ASSERT_EQ(sigformats::WriteWave((dir / "tone.wav").string().c_str(), 22050, 16, 2,
                                        left.data(), right.data(), 2205),
                  sigformats::WavStatus::Ok);
        std::ofstream txt(dir / "ramp.txt", std::ios::binary);
        for (int i = 0; i < 300; ++i)
            txt << (i % 100) - 50 << "\r\n";
        txt.close();
        Build("sources", [&](testkit::SchematicBuilder& b, std::map<std::string, CString>& p) {
            p["siggen"] = b.Place("SIGGEN", 0, 0);
            p["gener"] = b.Place("GENER", 1, 0);
            p["txtin"] = b.Place("TXTIN", 0, 1);
            p["wavin"] = b.Place("WAVIN", 1, 1);
            Set(b, "SIGGEN", p["siggen"], 7, "441");
            Set(b, "SIGGEN", p["siggen"], 9, "5000");
            Set(b, "SIGGEN", p["siggen"], 10, "0.1");
            Set(b, "TXTIN", p["txtin"], 2, (dir / "ramp.txt").string().c_str());
            Set(b, "TXTIN", p["txtin"], 3, "ramp.txt");
            Set(b, "TXTIN", p["txtin"], 8, "1000");
            Set(b, "TXTIN", p["txtin"], 11, "300");
            Set(b, "WAVIN", p["wavin"], 2, (dir / "tone.wav").string().c_str());
            Set(b, "WAVIN", p["wavin"], 3, "tone.wav");
            Set(b, "WAVIN", p["wavin"], 14, "2");
        });
    }
};

TEST_F(SourcesScript, MonitorsAndDialogsOpenFromTheSavedSchematic) {
    BuildSources();
    RecordDialogs();
    const int rc = RunScript("sources", R"(
answer-file @DIR@/sources.VL2
command 32851
click @siggen@
command 32841
screenshot @DIR@/siggen.png
command 32849
screenshot @DIR@/scale.png
dlg-press Cancel
command 32835
click @siggen@
command 32793
dlg-press 1055
screenshot @DIR@/siggen_dialog.png
dlg-press Cancel
dlg-press Cancel
click @gener@
command 32793
dlg-press 1055
dlg-set 1050 882
screenshot @DIR@/gener_dialog.png
dlg-press OK
dlg-press Cancel
click @gener@
command 32841
screenshot @DIR@/gener.png
command 32835
click @txtin@
command 32841
screenshot @DIR@/txtin.png
command 32835
click @txtin@
command 32793
dlg-press 1055
screenshot @DIR@/txtin_dialog.png
dlg-press Cancel
dlg-press Cancel
click @wavin@
command 32841
screenshot @DIR@/wavin.png
command 32835
click @wavin@
command 32793
dlg-press 1055
screenshot @DIR@/wavin_dialog.png
dlg-press Cancel
dlg-press Cancel
)");
    ASSERT_EQ(rc, 0) << Log("sources");
    EXPECT_EQ(Log("sources"), ""); // no message box on the way

    // SIGGEN: 441 Hz at 22050 Hz, ten periods of 50 samples over the 500
    // columns, magnitude 5000 as Y Range: the crests of the first period at
    // column 12 (0.24 of a turn: 99.8 units up) and its trough at column 37.
    CView* siggen = Monitor("CSigGenView", parts["siggen"]);
    ASSERT_NE(siggen, nullptr);
    const Picture sg = Shot("siggen.png");
    EXPECT_TRUE(
        ShowsText(sg, siggen, {10, 15},
                  "Parts Name:SIGGEN(Signal Generator), Parts Number:" + parts["siggen"].str()));
    EXPECT_TRUE(ShowsText(sg, siggen, {10, 60}, "5.0e+03"));
    const CPoint o = OnScreen(siggen, {90, 170});
    EXPECT_EQ(sg.At(o.x, o.y - 100), kBlack);     // the box's corner
    EXPECT_EQ(sg.At(o.x + 12, o.y - 99), kBlue);  // crest
    EXPECT_EQ(sg.At(o.x + 37, o.y + 99), kBlue);  // trough
    EXPECT_EQ(sg.At(o.x + 12, o.y + 99), kWhite); // nothing below the crest
    EXPECT_GT(sg.Count(CRect(o.x, o.y - 100, o.x + 500, o.y + 101), kBlue), 2000);

    // The scale dialog opened on the automatic scale: ten periods, the
    // magnitude.
    const ShownDialog* scale = Dialog("Scale Change");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->texts.at(1063), "5000");
    EXPECT_EQ(scale->texts.at(1066), "0");
    EXPECT_EQ(scale->texts.at(1067).substr(0, 8), "0.022675"); // 10 / 441 s
    EXPECT_EQ(scale->texts.at(1068), "0");

    const ShownDialog* sgDlg = Dialog("SIGGEN(Signal Generator) Parameters");
    ASSERT_NE(sgDlg, nullptr);
    EXPECT_EQ(sgDlg->texts.at(1065), "22050");
    EXPECT_EQ(sgDlg->texts.at(1050), "441");
    EXPECT_EQ(sgDlg->texts.at(1066), "5000");
    EXPECT_EQ(sgDlg->texts.at(1067), "0.1");
    EXPECT_EQ(sgDlg->checks.at(1075), 1u);
    EXPECT_EQ(sgDlg->checks.at(1078), 0u);

    // Every dialog shows in its screenshot: its caption bar over what was
    // there before.
    struct Shown {
        const char* caption;
        const char* png;
    };
    for (const Shown& d :
         {Shown{"Scale Change", "scale.png"},
          Shown{"SIGGEN(Signal Generator) Parameters", "siggen_dialog.png"},
          Shown{"GENER", "gener_dialog.png"}, Shown{"TXTIN Parameters", "txtin_dialog.png"},
          Shown{"WAVIN Paramters", "wavin_dialog.png"}}) {
        const ShownDialog* shown = Dialog(d.caption);
        ASSERT_NE(shown, nullptr) << d.caption;
        const Picture pic = Shot(d.png);
        const CRect& r = shown->rect;
        EXPECT_EQ(pic.At(r.right - 40, r.top + 8), kActiveCaption) << d.caption;
        EXPECT_EQ(pic.At(r.left + 8, r.bottom - 8), kFace) << d.caption;
    }

    // GENER: the dialog's OK gave the part its slot, so the monitor shows the
    // part's lines in the Japanese font, and the 882 Hz typed.
    const ShownDialog* gDlg = Dialog("GENER");
    ASSERT_NE(gDlg, nullptr);
    EXPECT_EQ(gDlg->texts.at(1065), "22050");
    EXPECT_EQ(gDlg->texts.at(1066), "50");
    EXPECT_EQ(gDlg->checks.at(1075), 1u);
    CView* gener = Monitor("CGenerView", "");
    ASSERT_NE(gener, nullptr);
    const Picture gp = Shot("gener.png");
    EXPECT_TRUE(ShowsText(gp, gener, {90, 20},
                          fw::Utf8ToCp932("部品名: GENER（信号発生器），部品番号: ") +
                              parts["gener"].str()));
    EXPECT_TRUE(ShowsText(gp, gener, {90, 40}, fw::Utf8ToCp932("周波数：882，振幅：50")));
    // Sample 5 of 882 Hz at 22050 Hz: 50 sin(0.4 pi) = 47.55, drawn 47 units
    // up at column trunc(5 x 1.25) = 6.
    const CPoint g = OnScreen(gener, {90, 170});
    EXPECT_EQ(gp.At(g.x + 6, g.y - 47), kBlue);
    EXPECT_TRUE(ShowsText(gp, gener, {560, 285}, "1.81e-02")); // 400 / 22050 s

    // TXTIN: 300 numbers at 1000 Hz, a ramp from -50 with the peak 50 as Y
    // Range: sample 75 (25) two units a step at column trunc(75 x 5 / 3).
    CView* txtin = Monitor("CTxtInView", parts["txtin"]);
    ASSERT_NE(txtin, nullptr);
    const Picture tp = Shot("txtin.png");
    EXPECT_TRUE(ShowsText(tp, txtin, {10, 35},
                          "Sampling frequency:1000, Samples:300, Time length:3.0e-01[s]"));
    const CPoint t = OnScreen(txtin, {90, 170});
    EXPECT_EQ(tp.At(t.x + 125, t.y - 50), kBlue);
    EXPECT_EQ(tp.At(t.x, t.y + 100), kBlue); // sample 0: -50, the bottom edge
    const ShownDialog* tDlg = Dialog("TXTIN Parameters");
    ASSERT_NE(tDlg, nullptr);
    EXPECT_EQ(tDlg->texts.at(1060), "ramp.txt");
    EXPECT_EQ(tDlg->texts.at(1065), "1000");

    // WAVIN: the right channel (a sawtooth) with the larger peak of both as
    // Y Range; sample 220 is 0, at column trunc(220 x 500 / 2205) = 49.
    CView* wavin = Monitor("CWavInView", parts["wavin"]);
    ASSERT_NE(wavin, nullptr);
    const Picture wp = Shot("wavin.png");
    EXPECT_TRUE(ShowsText(wp, wavin, {10, 35},
                          "Sampling frequency:22050, Bits:16, Channels:2, Samples in 1ch:2205, "
                          "Time length:1.0e-01[s]"));
    EXPECT_TRUE(ShowsText(wp, wavin, {10, 110}, "Rch data"));
    EXPECT_TRUE(ShowsText(wp, wavin, {10, 60}, "1.1e+04"));
    const CPoint w = OnScreen(wavin, {90, 170});
    EXPECT_EQ(wp.At(w.x + 49, w.y), kBlue);
    EXPECT_EQ(Dialog("WAVIN Paramters")->texts.at(1060), "tone.wav");
}

} // namespace
