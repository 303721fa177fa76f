// A schematic view on the headless host: a new document in a frame window of
// 800 x 600, the view environment fresh for each test, and helpers that press
// keys and drive the mouse at sheet points and read the pixels shown there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/PelkView.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "schematic/PelkDoc.h"
#include "tests/support/HostSupport.h"

namespace testkit {

struct ViewOptions {
    // The view's message boxes are noted in `boxes` and answered OK; without
    // this they go to the framework's message boxes.
    bool collectBoxes = true;
    // The view takes the keyboard focus once open.
    bool focusView = true;
};

class ViewFixture : public ::testing::Test {
  protected:
    ViewFixture() = default;
    explicit ViewFixture(ViewOptions options) : m_options(options) {}

    // Called with the fresh view environment (no cross cursor, so pixel checks
    // see the schematic alone), before the document and the view open.
    virtual void PrepareEnv(PelkViewEnv&) {}
    // Called once the view is open and focused, before the first idle run.
    virtual void ViewOpened() {}

    void SetUp() override {
        StartHost(host);
        ThePelkViewEnv() = PelkViewEnv{};
        PelkViewEnv& env = ThePelkViewEnv();
        env.m_bCrossCursor = FALSE;
        if (m_options.collectBoxes)
            env.messageBox = [this](const char* text, UINT) {
                boxes.emplace_back(text);
                return IDOK;
            };
        PrepareEnv(env);
        if (HasFatalFailure()) return;
        doc = new CPelkDoc;
        doc->m_bAutoDelete = FALSE;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Schematic", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 800, 600)));
        CCreateContext ctx;
        ctx.m_pNewViewClass = RUNTIME_CLASS(CPelkView);
        ctx.m_pCurrentDoc = doc;
        view = static_cast<CPelkView*>(frame->CreateView(&ctx));
        ASSERT_NE(view, nullptr);
        frame->SetActiveView(view);
        frame->RecalcLayout();
        view->OnInitialUpdate();
        if (m_options.focusView) view->SetFocus();
        ViewOpened();
        fw::automation::RunUntilIdle();
    }
    void TearDown() override {
        CDialog::SetModalHook(nullptr);
        ClearClipboard();
        CloseAllWindows();
        delete doc;
        doc = nullptr;
        ThePelkViewEnv() = PelkViewEnv{};
        fw::SetHost(nullptr);
    }

    // Where a sheet point is on the screen at the view's zoom and scroll.
    CPoint Screen(CPoint sheet) {
        CPoint scroll = view->GetScrollPosition();
        POINT p{view->ToScreen(sheet.x) - scroll.x, view->ToScreen(sheet.y) - scroll.y};
        view->ClientToScreen(&p);
        return CPoint(p.x, p.y);
    }
    // Each press comes well after the last one, so none makes a double click.
    void Down(CPoint sheet) {
        fw::automation::AdvanceClock(1000);
        CPoint s = Screen(sheet);
        host.MouseMove(s.x, s.y);
        host.MouseDown(s.x, s.y);
        fw::automation::RunUntilIdle();
    }
    void Move(CPoint sheet) {
        CPoint s = Screen(sheet);
        host.MouseMove(s.x, s.y);
        fw::automation::RunUntilIdle();
    }
    void Up(CPoint sheet) {
        CPoint s = Screen(sheet);
        host.MouseUp(s.x, s.y);
        fw::automation::RunUntilIdle();
    }
    void Hover(CPoint sheet) { Move(sheet); }
    // Presses at the first point, moves through the others and lets go at
    // the last.
    void Drag(std::vector<CPoint> path) {
        Down(path.front());
        for (size_t i = 1; i < path.size(); ++i)
            Move(path[i]);
        Up(path.back());
    }
    void Key(UINT vk, unsigned mods = 0) {
        host.KeyDown(vk, mods);
        host.KeyUp(vk, mods);
        fw::automation::RunUntilIdle();
    }
    // The colour on the screen at a sheet point.
    std::uint32_t PixelAt(CPoint sheet) {
        fw::automation::RunUntilIdle();
        CPoint s = Screen(sheet);
        return fw::automation::Screen().Row(s.y)[s.x] & 0xFFFFFF;
    }
    // The pixels of the view's client area (the frame's caption may change
    // with the focus).
    std::vector<std::uint32_t> ViewPixels() { return ClientPixels(view); }

    fw::HeadlessHost host{1024, 768};
    CPelkDoc* doc = nullptr;
    CFrameWnd* frame = nullptr;
    CPelkView* view = nullptr;
    std::vector<std::string> boxes; // the view's message boxes, with collectBoxes

  private:
    ViewOptions m_options;
};

} // namespace testkit
