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
#include "tests/support/MonitorFixture.h"

namespace fir_test {

using Drawing = testkit::RecordedDrawing;

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FirFixture : public testkit::MonitorFixture {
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

    // Draws the monitor once and gives the drawing back.
    template <class V> std::unique_ptr<Drawing> Draw(V* v, bool printing = false) {
        auto d = std::make_unique<Drawing>();
        d->dc.SetPrinting(printing);
        v->OnDraw(&d->dc);
        return d;
    }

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
