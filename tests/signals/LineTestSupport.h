// The LINEIN and LINEOUT monitors and dialogs on the headless host: the
// FFT monitors' fixture (a registered schematic view with its document,
// boxes answered and logged, record helpers and logged drawings) with the
// real-time parts, the WAV channel and time scale dialogs installed, and
// a monitor of either type opened in a frame titled with its parts number.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/SignalDialogs.h"
#include "signals/realtime/LineInView.h"
#include "signals/realtime/LineOutView.h"
#include "signals/signals.h"
#include "tests/signals/FftTestSupport.h"

namespace line_test {

using fft_test::Drawing;

inline const CRuntimeClass* ClassOf(const CLineInView*) {
    return RUNTIME_CLASS(CLineInView);
}
inline const CRuntimeClass* ClassOf(const CLineOutView*) {
    return RUNTIME_CLASS(CLineOutView);
}

class LineFixture : public fft_test::FftFixture {
  protected:
    void PrepareEnv(PelkViewEnv& env) override {
        FftFixture::PrepareEnv(env);
        RegisterSignalSourcesDialogs();
        RegisterSignalRealtimeDialogs();
        InstallSignalRealtime();
    }

    // A monitor of the class in a frame titled `title`.
    template <class View> View* Open(const char* title) {
        auto* f = new CFrameWnd;
        EXPECT_TRUE(
            f->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 740)));
        CCreateContext ctx;
        ctx.m_pNewViewClass = ClassOf(static_cast<const View*>(nullptr));
        ctx.m_pCurrentDoc = doc;
        auto* v = static_cast<View*>(f->CreateView(&ctx));
        f->SetActiveView(v);
        f->RecalcLayout();
        v->OnInitialUpdate();
        fw::automation::RunUntilIdle();
        return v;
    }
    LineAudioParams& Line(const char* keyword, const char* partsNo) {
        Part(keyword, partsNo);
        ParamStore& store = doc->m_params;
        return store.Records<LineAudioParams>(keyword)[store.FindRecord(keyword, partsNo)];
    }
    // The texts of the boxes shown since the last call.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const fw::MessageBoxRecord& r : fw::TakeMessageBoxLog())
            out.push_back(r.text);
        return out;
    }
    // One drawing of the view, logged.
    template <class View> std::unique_ptr<Drawing> DrawView(View* v) {
        auto d = std::make_unique<Drawing>();
        v->OnDraw(&d->dc);
        return d;
    }
};

} // namespace line_test
