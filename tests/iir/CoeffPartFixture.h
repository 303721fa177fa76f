// The coefficient IIR parts' and the equalisers' monitors and dialogs on the
// headless host: the IIR parts' fixture with these parts' dialog templates,
// a scratch folder, and helpers that read what a drawing did.
#pragma once

#include <string>
#include <vector>

#include "fw/wnd/Automation.h"
#include "res/IirCoefDialogs.h"
#include "tests/iir/CoeffTestSupport.h"
#include "tests/iir/IirPartFixture.h"

namespace coeff_test {

constexpr COLORREF kRed = RGB(255, 0, 0);

class CoeffPartFixture : public iir_test::IirPartFixture {
  protected:
    void PrepareEnv(PelkViewEnv& env) override {
        iir_test::IirPartFixture::PrepareEnv(env);
        RegisterIirCoefDialogs();
    }

    // Record string i of the type's record of partsNo (claimed when new).
    void SetStrings(const char* keyword, const char* partsNo,
                    const std::vector<std::pair<int, std::string>>& strings) {
        for (const auto& [i, text] : strings)
            Str(keyword, partsNo, i) = text.c_str();
    }
    template <class R> R& RecordOf(const char* keyword, const char* partsNo) {
        Str(keyword, partsNo, 0);
        ParamStore& store = doc->m_params;
        return store.Records<R>(keyword)[store.FindRecord(keyword, partsNo)];
    }

    // The monitor of the keyword for partsNo, drawn once into a log.
    std::unique_ptr<block_test::Drawing> Draw(CView* view) {
        auto d = std::make_unique<block_test::Drawing>();
        view->OnDraw(&d->dc);
        return d;
    }
    CView* Open(const char* keyword, const char* partsNo) {
        auto* f = new CFrameWnd;
        EXPECT_TRUE(
            f->Create(nullptr, partsNo, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 650)));
        CCreateContext ctx;
        ctx.m_pNewViewClass = MonitorViewClass(keyword);
        ctx.m_pCurrentDoc = doc;
        auto* v = dynamic_cast<CView*>(f->CreateView(&ctx));
        EXPECT_NE(v, nullptr) << keyword;
        f->SetActiveView(v);
        f->RecalcLayout();
        v->OnInitialUpdate();
        return v;
    }

    // The text drawn at (x, y), or "(none)".
    static std::string TextAt(const block_test::Drawing& d, int x, int y) {
        for (const auto& [tx, ty, text] : d.Texts())
            if (tx == x && ty == y) return text;
        return "(none)";
    }
    // The colour of the text drawn at (x, y).
    static COLORREF ColourAt(const block_test::Drawing& d, int x, int y) {
        for (const fw::GdiRecord& r : d.dc.RecordsOf(fw::GdiCall::TextOut))
            if (r.logical[0] == CPoint(x, y)) return r.textColour;
        return RGB(1, 2, 3);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        return WriteScratch(folder, name, bytes);
    }

    TempDir folder;
};

} // namespace coeff_test
