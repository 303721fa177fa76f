// The designed IIR parts' monitors and dialogs on the headless host: the
// block parts' fixture (a schematic view whose document dialogs reach, the
// framework's boxes answered and logged) with the IIR parts, their dialog
// templates and the frequency-scale dialog installed, the framework's file
// dialogs answering from the queue, and readers of what a drawing did.
#pragma once

#include <memory>
#include <vector>

#include "fw/dlg/FileDialog.h"
#include "iir/designed/IirDesignViews.h"
#include "iir/iir.h"
#include "res/FilScaleDialog.h"
#include "res/IirDialogs.h"
#include "schematic/ParamRecords.h"
#include "tests/sim/BlockTestSupport.h"

namespace iir_test {

class IirPartFixture : public block_test::BlockFixture {
  protected:
    void PrepareEnv(PelkViewEnv& env) override {
        block_test::BlockFixture::PrepareEnv(env);
        RegisterIirDialogs();
        RegisterFilScaleDialog();
        InstallIirParts();
        fw::InstallFileDialogs();
        fw::ClearFileDialogAnswers();
    }
    void TearDown() override {
        fw::ClearFileDialogAnswers();
        block_test::BlockFixture::TearDown();
    }

    // The record with the parts number (claimed when new).
    IirDesignParams& Record(const char* keyword, const char* partsNo) {
        Str(keyword, partsNo, 0);
        ParamStore& store = doc->m_params;
        return store.Records<IirDesignParams>(keyword)[store.FindRecord(keyword, partsNo)];
    }

    // The monitor class registered for the keyword, opened in a frame titled
    // with the parts number.
    CIirDesignView* MonitorOf(const char* keyword, const char* title) {
        auto* f = new CFrameWnd;
        EXPECT_TRUE(
            f->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 650)));
        CCreateContext ctx;
        ctx.m_pNewViewClass = MonitorViewClass(keyword);
        ctx.m_pCurrentDoc = doc;
        auto* v = dynamic_cast<CIirDesignView*>(f->CreateView(&ctx));
        EXPECT_NE(v, nullptr) << keyword;
        if (!v) return nullptr;
        f->SetActiveView(v);
        f->RecalcLayout();
        v->OnInitialUpdate();
        return v;
    }
    std::unique_ptr<block_test::Drawing> DrawType(const char* keyword, const char* partsNo) {
        return DrawOn(MonitorOf(keyword, partsNo));
    }

    // Opens the monitor of class V for partsNo and draws it.
    template <class V> std::unique_ptr<block_test::Drawing> Draw(const char* partsNo) {
        return DrawOn(Monitor<V>(partsNo));
    }
    template <class V> std::unique_ptr<block_test::Drawing> DrawOn(V* view) {
        auto d = std::make_unique<block_test::Drawing>();
        if (view) view->OnDraw(&d->dc);
        return d;
    }
};

// The points of the curve a drawing drew with a solid pen of the colour, in
// call order (a line's end point each).
inline std::vector<CPoint> Curve(const block_test::Drawing& d, COLORREF colour) {
    std::vector<CPoint> out;
    for (const fw::GdiRecord& r : d.dc.Records())
        if ((r.call == fw::GdiCall::MoveTo || r.call == fw::GdiCall::LineTo) &&
            r.penColour == colour && r.penStyle == PS_SOLID)
            out.push_back(r.logical.back());
    return out;
}

} // namespace iir_test
