// The sink monitors and dialogs on the headless host: a schematic view with
// its document (the application's schematic, which dialogs made without a
// parent reach), the sinks and the block evaluators installed, stand-in
// sources that deliver the samples a test gives them, the framework's
// message boxes answered at once and logged, and a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editor/PelkViewEnv.h"
#include "fw/dlg/DlgScript.h"
#include "fw/dlg/dlg.h"
#include "fw/gdi/RecordingDC.h"
#include "res/SignalDialogs.h"
#include "res/resource.h"
#include "schematic/PartDispatch.h"
#include "schematic/PelkObjects.h"
#include "signals/signals.h"
#include "sim/blocks/BlockEvaluators.h"
#include "sim/engine/Engine.h"
#include "tests/support/MonitorFixture.h"

namespace sink_test {

namespace fs = std::filesystem;

// What a stand-in source delivers.
struct TestSignal {
    TestSignal() = default;
    TestSignal(int rate, int bits, std::vector<double> left, std::vector<double> right = {},
               int selected = 1, const char* message = nullptr)
        : rate(rate), bits(bits), left(std::move(left)), right(std::move(right)),
          selected(selected), message(message) {}
    int rate = 8000;
    int bits = 16;
    std::vector<double> left;
    std::vector<double> right; // empty: mono
    int selected = 1;
    const char* message = nullptr; // reported by every run
};
inline std::map<std::string, TestSignal>& Signals() {
    static std::map<std::string, TestSignal> signals;
    return signals;
}
inline int& SourceRuns() {
    static int runs = 0;
    return runs;
}

// The stand-in evaluator: the TestSignal of the part's number, or no signal.
inline SignalDescriptor StandInSource(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    ++SourceRuns();
    const auto it = Signals().find(part.partsNo.str());
    if (it == Signals().end()) return {};
    const TestSignal& s = it->second;
    if (s.message) ctx.Report(s.message);
    const int n = static_cast<int>(s.left.size());
    if (!ctx.Fits(n, part.partsNo)) return {};
    for (int i = 0; i < n; ++i) {
        a.srcL[i] = a.outL[i] = s.left[i];
        a.srcR[i] = a.outR[i] = s.right.empty() ? 0.0 : s.right[i];
    }
    ctx.RaiseRunLength(n);
    const int channels = s.right.empty() ? 1 : 2;
    SignalDescriptor d;
    d.nSampleRate = s.rate;
    d.nBits = s.bits;
    d.nChannels = channels;
    d.nSamples = n;
    d.nDataBytes = n * channels * s.bits / 8;
    d.nTotalBytes = d.nDataBytes + 36;
    d.nSelChannel = s.selected;
    d.bValid = 1;
    return d;
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A drawing into a white surface, logged.
struct Drawing {
    fw::Surface surface{720, 620, fw::Surface::Format::Color32, 0xFFFFFF};
    CRecordingDC dc;
    Drawing() { dc.Attach(&surface); }
    // The texts drawn, with their positions and colours.
    struct Text {
        int x, y;
        std::string text;
        COLORREF colour;
        bool operator==(const Text&) const = default;
    };
    std::vector<Text> Texts() const {
        std::vector<Text> out;
        for (const fw::GdiRecord& r : dc.RecordsOf(fw::GdiCall::TextOut))
            out.push_back({r.logical[0].x, r.logical[0].y, r.text, r.textColour});
        return out;
    }
};
inline bool Has(const std::vector<Drawing::Text>& texts, const std::string& text) {
    for (const Drawing::Text& t : texts)
        if (t.text == text) return true;
    return false;
}

class SinkFixture : public testkit::MonitorFixture {
  protected:
    // The sink monitors are opened a little wider than the others.
    template <class V> V* Monitor(const char* title) {
        return MonitorFixture::Monitor<V>(title, CRect(0, 0, 760, 560));
    }
    void PrepareEnv(PelkViewEnv&) override {
        RegisterSignalDialogs();
        InstallSignalSinks();
        RegisterBlockEvaluators();
        for (const char* source : {"SIGGEN", "WAVIN", "TXTIN"})
            RegisterEvaluator(source, &StandInSource);
        Signals().clear();
        SourceRuns() = 0;
        fw::SetMessageBoxAutoAnswer(true);
        fw::ClearMessageBoxAnswers();
        fw::ClearFileDialogAnswers();
        fw::TakeMessageBoxLog();
        dir = testkit::FreshTestDir("sinks");
    }
    void ViewOpened() override { ThePelkViewEnv().m_pSchematicView = view; }
    void TearDown() override {
        testkit::ViewFixture::TearDown();
        for (const char* source : {"SIGGEN", "WAVIN", "TXTIN"})
            RegisterEvaluator(source, nullptr);
        fw::SetMessageBoxAutoAnswer(false);
        fw::ClearFileDialogAnswers();
        fw::TakeMessageBoxLog();
        fs::remove_all(dir);
    }

    // A filled record of the type for the parts number, with the strings.
    void Part(const char* keyword, const char* partsNo,
              std::initializer_list<std::pair<int, const char*>> strings = {}) {
        ParamStore& store = doc->m_params;
        int r = store.FindRecord(keyword, partsNo);
        if (r < 0) {
            r = store.GetCount(keyword);
            store.SetCount(keyword, r + 1);
            *store.String(keyword, r, 0) = partsNo;
        }
        for (auto [i, text] : strings)
            *store.String(keyword, r, i) = text;
    }

    bool MarkedParamsOnly() const { return doc->IsModified() && doc->m_bParamsOnlyModified; }

    // Runs fn on every modal dialog (not the file dialogs) as it shows.
    void OnDialog(std::function<void(CDialog&)> fn) {
        CDialog::SetModalHook([fn = std::move(fn)](CDialog& d) {
            if (!dynamic_cast<CFileDialog*>(&d)) fn(d);
        });
    }
    static CString Text(CDialog& d, int id) {
        CString s;
        d.GetDlgItemText(id, s);
        return s;
    }
    static void Press(CDialog& d, const char* button) { EXPECT_EQ(fw::DlgPress(&d, button), ""); }

    fs::path dir;
};

} // namespace sink_test
