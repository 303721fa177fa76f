// The FIR parts on the headless host: a schematic view with its document
// (the application's schematic, which dialogs made without a parent reach),
// the FIR parts and dialog templates installed, the framework's message
// boxes answered at once and logged, and helpers that open a monitor
// titled with a parts number, select a part, reach its record strings and
// read what a drawing did.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/PelkViewEnv.h"
#include "fir/fir.h"
#include "fw/dlg/DlgScript.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/dlg.h"
#include "fw/gdi/RecordingDC.h"
#include "res/FilScaleDialog.h"
#include "res/FirDialogs.h"
#include "schematic/PartDispatch.h"
#include "schematic/PelkObjects.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/ViewFixture.h"

namespace fir_test {

using Drawing = testkit::RecordedDrawing;

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FirFixture : public testkit::ViewFixture {
  protected:
    void PrepareEnv(PelkViewEnv&) override {
        RegisterFilScaleDialog();
        RegisterFirDialogs();
        InstallFirParts();
        fw::InstallFileDialogs();
        fw::SetMessageBoxAutoAnswer(true);
        fw::ClearMessageBoxAnswers();
        fw::ClearFileDialogAnswers();
        fw::TakeMessageBoxLog();
        dir = std::filesystem::temp_directory_path() /
              ("fir_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void ViewOpened() override { ThePelkViewEnv().m_pSchematicView = view; }
    void TearDown() override {
        testkit::ViewFixture::TearDown();
        fw::SetMessageBoxAutoAnswer(false);
        fw::TakeMessageBoxLog();
        fw::ClearFileDialogAnswers();
        std::filesystem::remove_all(dir);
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
    // Draws the monitor once and gives the drawing back.
    template <class V> std::unique_ptr<Drawing> Draw(V* v, bool printing = false) {
        auto d = std::make_unique<Drawing>();
        d->dc.SetPrinting(printing);
        v->OnDraw(&d->dc);
        return d;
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
    // A menu command as the monitor's frame routes it.
    static void Command(CWnd* v, UINT id) { v->SendMessage(WM_COMMAND, id, 0); }
    bool Marked() const { return doc->IsModified() && doc->m_bParamsOnlyModified; }

    static CString Text(CWnd& d, int id) {
        CString s;
        d.GetDlgItemText(id, s);
        return s;
    }
    static void Press(CWnd& d, const char* button) { EXPECT_EQ(fw::DlgPress(&d, button), ""); }
    static void Set(CWnd& d, int id, const std::string& text) {
        EXPECT_EQ(fw::DlgSetText(&d, std::to_string(id), text), "");
    }

    std::filesystem::path dir;
};

} // namespace fir_test
