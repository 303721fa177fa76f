// A monitor view on the headless host: a fresh document, a frame titled
// with the parts number the monitor is for, and the view class made in it as
// Open a Monitor makes it.  Message boxes take their default answer and are
// logged; dialogs are driven through the modal hook.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/dlg/dlg.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "res/Resources.h"
#include "schematic/PelkDoc.h"
#include "tests/support/HostSupport.h"

namespace sigtest {

class MonitorFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::StartHost(host);
        RegisterProgramResources();
        fw::InstallMessageBoxes();
        fw::SetMessageBoxAutoAnswer(true);
        fw::ClearMessageBoxAnswers();
        fw::TakeMessageBoxLog();
        doc = new CPelkDoc;
        doc->m_bAutoDelete = FALSE;
    }
    void TearDown() override {
        CDialog::SetModalHook(nullptr);
        testkit::CloseAllWindows();
        delete doc;
        doc = nullptr;
        fw::SetMessageBoxAutoAnswer(false);
        fw::TakeMessageBoxLog();
        testkit::StopHost();
    }

    // Opens a view of the class (RUNTIME_CLASS(View)) in a new frame titled
    // `title`.
    template <class View>
    View* Open(const CRuntimeClass* cls, const char* title, CRect rect = CRect(0, 0, 900, 600)) {
        auto* frame = new CFrameWnd;
        EXPECT_TRUE(frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
        CCreateContext ctx;
        ctx.m_pNewViewClass = cls;
        ctx.m_pCurrentDoc = doc;
        auto* view = dynamic_cast<View*>(frame->CreateView(&ctx));
        EXPECT_NE(view, nullptr);
        frame->SetActiveView(view);
        frame->RecalcLayout();
        view->OnInitialUpdate();
        fw::automation::RunUntilIdle();
        return view;
    }

    // The texts of the boxes shown since the last call.
    std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const fw::MessageBoxRecord& r : fw::TakeMessageBoxLog())
            out.push_back(r.text);
        return out;
    }

    fw::HeadlessHost host{1024, 768};
    CPelkDoc* doc = nullptr;
};

} // namespace sigtest
