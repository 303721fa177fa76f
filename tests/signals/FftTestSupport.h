// The FFT monitor and its dialogs on the headless host: a schematic view with
// its document (the application's schematic, which the parameter dialog
// reaches), the FFT parts installed, a stand-in SIGGEN source, the
// framework's message boxes answered at once and logged, and helpers that
// fill records, open a monitor titled with a parts number, let the frame
// timer run and read what a drawing pass drew.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/PelkViewEnv.h"
#include "fw/dlg/dlg.h"
#include "fw/gdi/RecordingDC.h"
#include "fw/wnd/WndState.h"
#include "res/SignalDialogs.h"
#include "schematic/PelkObjects.h"
#include "signals/fft/FftView.h"
#include "signals/signals.h"
#include "tests/support/SigGenStandIn.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/ViewFixture.h"

namespace fft_test {

// The FFT monitor draws into a 1000 x 700 area.
struct Drawing : testkit::RecordedDrawing {
    Drawing() : RecordedDrawing(1000, 700) {}
    // The trace's segments (red solid pen).
    size_t TraceSegments() const { return Segments(RGB(255, 0, 0), PS_SOLID).size(); }
};

class FftFixture : public testkit::ViewFixture {
  protected:
    void PrepareEnv(PelkViewEnv&) override {
        RegisterSignalFftDialogs();
        InstallSignalFft();
        fw::SetMessageBoxAutoAnswer(true);
        fw::ClearMessageBoxAnswers();
        fw::TakeMessageBoxLog();
    }
    void ViewOpened() override { ThePelkViewEnv().m_pSchematicView = view; }
    void TearDown() override {
        testkit::ViewFixture::TearDown();
        fw::SetMessageBoxAutoAnswer(false);
        fw::TakeMessageBoxLog();
    }

    // A filled record of the type with the parts number and the strings.
    void Part(const char* keyword, const char* partsNo,
              std::initializer_list<std::pair<int, const char*>> strings = {}) {
        ParamStore& store = doc->m_params;
        int r = store.FindRecord(keyword, partsNo);
        if (r < 0) {
            r = store.FindFreeRecord(keyword);
            *store.String(keyword, r, 0) = partsNo;
        }
        store.SetCount(keyword, std::max(store.GetCount(keyword), r + 1));
        for (auto [i, text] : strings)
            *store.String(keyword, r, i) = text;
    }
    CString& Str(const char* keyword, const char* partsNo, int i) {
        ParamStore& store = doc->m_params;
        return *store.String(keyword, store.FindRecord(keyword, partsNo), i);
    }
    SigGenFftParams& Record(const char* partsNo) {
        ParamStore& store = doc->m_params;
        return store.Records<SigGenFftParams>("FFTMON")[store.FindRecord("FFTMON", partsNo)];
    }
    // SG1 (a sine of the rate, frequency, magnitude and length) feeding FT1.
    void SineToMonitor(const char* rate, const char* frequency, const char* magnitude,
                       const char* seconds) {
        Part("SIGGEN", "SG1",
             {{6, rate}, {7, frequency}, {8, "SIN"}, {9, magnitude}, {10, seconds}});
        Part("FFTMON", "FT1", {{1, "SG1"}});
    }

    // A monitor in a frame titled with the parts number.
    CFftView* Monitor(const char* title = "FT1") {
        auto* f = new CFrameWnd;
        EXPECT_TRUE(
            f->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 740)));
        CCreateContext ctx;
        ctx.m_pNewViewClass = RUNTIME_CLASS(CFftView);
        ctx.m_pCurrentDoc = doc;
        auto* v = static_cast<CFftView*>(f->CreateView(&ctx));
        f->SetActiveView(v);
        f->RecalcLayout();
        v->OnInitialUpdate();
        fw::automation::RunUntilIdle();
        return v;
    }
    // One drawing pass of the monitor, logged.
    std::unique_ptr<Drawing> Draw(CFftView* v) {
        auto d = std::make_unique<Drawing>();
        v->DrawPass(&d->dc);
        return d;
    }
    // The frame timer's period passes n times, each tick's pass drawn.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            fw::automation::AdvanceClock(CFftView::kFramePeriodMs);
    }
    static bool TimerRuns(const CWnd* w) {
        for (const fw::detail::Timer& t : fw::detail::State().timers)
            if (t.wnd == w) return true;
        return false;
    }
    // Whether the monitor's menu command is enabled now.
    static bool Enabled(CFftView* v, void (CFftView::*update)(CCmdUI*)) {
        CCmdUI ui;
        (v->*update)(&ui);
        return ui.m_enabled;
    }

    // The texts of the framework's message boxes shown since the last call.
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const fw::MessageBoxRecord& b : fw::TakeMessageBoxLog())
            out.push_back(b.text);
        return out;
    }
    void OnDialog(std::function<void(CDialog&)> fn) { CDialog::SetModalHook(std::move(fn)); }

    testkit::SigGenStandIn source;
};

} // namespace fft_test
