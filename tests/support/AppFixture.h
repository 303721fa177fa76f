// The whole program on the headless host: the resources registered, a
// folder of the test's own with the INI file that the program is to use, the
// framework's message boxes installed, and CPelkApp made on request.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/PelkApp.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/wnd.h"
#include "res/Resources.h"
#include "tests/support/HostSupport.h"

namespace testkit {

class AppFixture : public ::testing::Test {
  protected:
    // The test's folder is named after dirPrefix and the running test.
    explicit AppFixture(std::string dirPrefix) : m_dirPrefix(std::move(dirPrefix)) {}

    void SetUp() override {
        StartHost(host);
        RegisterProgramResources();
        dir = FreshTestDir(m_dirPrefix);
        ini = (dir / "VELMORA.INI").string();
        fw::InstallMessageBoxes();
        fw::ClearMessageBoxAnswers();
    }
    void TearDown() override {
        CDialog::SetModalHook(nullptr);
        ClearClipboard();
        CloseAllWindows();
        app.reset();
        fw::SetMessageBoxPresenter(nullptr);
        fw::SetMessageBoxAutoAnswer(false);
        StopHost();
        std::filesystem::remove_all(dir);
    }

    // The program with the test's INI file and a command line of its name
    // alone (a new schematic), not yet started.
    void MakeApp() {
        app = std::make_unique<CPelkApp>();
        app->UseIniFile(ini.c_str());
        const char* args[] = {"velmora"};
        app->SetCommandLine(1, args);
    }
    // Every framework message box is shown to the presenter, which notes it
    // in `boxes` and answers No to a Yes/No/Cancel question and OK to any
    // other.
    void AnswerBoxesNoOrOk() {
        fw::SetMessageBoxAutoAnswer(false);
        fw::ClearMessageBoxAnswers();
        fw::SetMessageBoxPresenter([this](const fw::MessageBoxRecord& box) {
            boxes.push_back(box);
            return (box.type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
    }

    fw::HeadlessHost host{1024, 768};
    std::filesystem::path dir;
    std::string ini;
    std::unique_ptr<CPelkApp> app;
    std::vector<fw::MessageBoxRecord> boxes; // with AnswerBoxesNoOrOk

  private:
    std::string m_dirPrefix;
};

} // namespace testkit
