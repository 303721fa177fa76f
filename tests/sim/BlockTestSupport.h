// The block parts' monitors and dialogs on the headless host: a schematic
// view with its document (the application's schematic, which dialogs made
// without a parent reach), the block dialogs and monitors installed, the
// framework's message boxes answered at once and logged, and helpers that
// open a monitor titled with a parts number, select a part and read what a
// drawing did.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "editor/PelkViewEnv.h"
#include "fw/dlg/dlg.h"
#include "fw/gdi/RecordingDC.h"
#include "res/SimDialogs.h"
#include "schematic/PartDispatch.h"
#include "schematic/PelkObjects.h"
#include "sim/sim.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/ViewFixture.h"

namespace block_test {

using Drawing = testkit::RecordedDrawing;

class BlockFixture : public testkit::ViewFixture {
  protected:
    void PrepareEnv(PelkViewEnv&) override {
        RegisterSimDialogs();
        InstallSimParts();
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

    // A monitor of class V in a frame titled with the parts number.
    template <class V> V* Monitor(const char* title, CRect rect = CRect(0, 0, 700, 650)) {
        auto* f = new CFrameWnd;
        EXPECT_TRUE(f->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
        CCreateContext ctx;
        ctx.m_pNewViewClass = V{}.GetRuntimeClass();
        ctx.m_pCurrentDoc = doc;
        auto* v = static_cast<V*>(f->CreateView(&ctx));
        f->SetActiveView(v);
        f->RecalcLayout();
        v->OnInitialUpdate();
        return v;
    }

    // A part of the type with the number, the document's single selection.
    void Select(const char* keyword, const char* partsNo) {
        doc->FinishEdit();
        auto* part = new CPelkPart;
        part->m_pszPartName = keyword;
        part->m_pszPartNumber = partsNo;
        part->SetPosition(CPoint(200, 200));
        ASSERT_EQ(doc->AddNewObject(part), 1);
        doc->SetModifiedFlag(FALSE);
        doc->m_bParamsOnlyModified = 0;
    }

    // Record string i of the record with the parts number (claimed when new).
    CString& Str(const char* keyword, const char* partsNo, int i) {
        ParamStore& store = doc->m_params;
        int r = store.FindRecord(keyword, partsNo);
        if (r < 0) {
            r = store.FindFreeRecord(keyword);
            *store.String(keyword, r, 0) = partsNo;
        }
        return *store.String(keyword, r, i);
    }
    BlockParams& Record(const char* keyword, const char* partsNo) {
        Str(keyword, partsNo, 0);
        ParamStore& store = doc->m_params;
        return store.Records<BlockParams>(keyword)[store.FindRecord(keyword, partsNo)];
    }

    // The texts of the framework's message boxes shown since the last call.
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const fw::MessageBoxRecord& b : fw::TakeMessageBoxLog())
            out.push_back(b.text);
        return out;
    }
    // Runs fn on every modal dialog as it shows.
    void OnDialog(std::function<void(CDialog&)> fn) { CDialog::SetModalHook(std::move(fn)); }
};

} // namespace block_test
