// A schematic view on the headless host (ViewFixture) with what the tests of
// part monitors and parameter dialogs share: a monitor of a view class in a
// frame titled with its parts number, a selected part, the record strings of
// a parts number, the message boxes shown, and the dialogs as they open.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fw/dlg/dlg.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "tests/support/ViewFixture.h"

namespace testkit {

class MonitorFixture : public ViewFixture {
  protected:
    using ViewFixture::ViewFixture;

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

    // A part of the type with the number, the document's single selection
    // (the "SelectedPart" of the accessors), the document saved.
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
    // The whole record, of the type's record kind R.
    template <class R> R& Record(const char* keyword, const char* partsNo) {
        Str(keyword, partsNo, 0);
        ParamStore& store = doc->m_params;
        return store.Records<R>(keyword)[store.FindRecord(keyword, partsNo)];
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

} // namespace testkit
