// The whole program driven by script files (docs/script.md) on the headless
// host, script after script in one run of the program; the screenshots they
// took are read back as pixels with Screenshots.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fw/dlg/dlg.h"
#include "fw/script/FwScriptTarget.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "platform/gfx/gfx.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Screenshots.h"

namespace testkit {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program with the standard part library as the build compiles it and
// the framework's file dialogs, made but not yet started; RunScript starts
// it with the first script.
class ScriptFixture : public AppFixture {
  protected:
    // scripts: the folder of the .vls files, relative to the source tree.
    ScriptFixture(std::string dirPrefix, std::string scripts)
        : AppFixture(std::move(dirPrefix)), m_scripts(std::move(scripts)) {}

    void SetUp() override {
        AppFixture::SetUp();
        // No cross cursor, so the screenshots show the drawing alone.
        std::ofstream(ini, std::ios::binary)
            << "[Library]\r\nLIB0=" << library << "\r\n[Option]\r\nUseCrossCursor=0\r\n";
        fw::InstallFileDialogs();
        MakeApp();
    }

    // The program's message loop as CWinApp::Run has it, except that the
    // windows stay when the script ends, so the next script goes on where
    // this one stopped and the test can look at what it left.
    int Loop() { return RunProgramLeavingWindows(*app, started); }
    // Runs <scripts>/NAME.vls with @DIR@ standing for the test's folder;
    // returns the script's exit code.
    int RunScript(const std::string& name) {
        std::string text =
            ReadFile(std::filesystem::path(VELMORA_SOURCE_DIR) / m_scripts / (name + ".vls"));
        EXPECT_FALSE(text.empty()) << name;
        for (size_t at; (at = text.find("@DIR@")) != std::string::npos;)
            text.replace(at, 5, dir.string());
        const std::filesystem::path path = dir / (name + ".vls");
        std::ofstream(path, std::ios::binary) << text;
        auto writer = [](const fw::Surface& s, const std::string& p) {
            std::string err;
            return platform::WritePng(s, p, &err) ? std::string() : err;
        };
        return fw::script::RunScriptFile(path.string(), writer, [this] { return Loop(); });
    }
    std::string Log(const std::string& name) { return ReadFile(dir / (name + ".log")); }

    // Where client point (0, 0) of the active view of the frame titled
    // `title` (a monitor: its parts number) is on the screen.
    CPoint ViewOrigin(const std::string& title) {
        auto* f = dynamic_cast<CFrameWnd*>(fw::automation::FindWindowByTitle(title));
        EXPECT_NE(f, nullptr) << title;
        if (!f || !f->GetActiveView()) return CPoint(-1000, -1000);
        POINT o{0, 0};
        f->GetActiveView()->ClientToScreen(&o);
        return CPoint(o.x, o.y);
    }

    std::string library = std::string(VELMORA_BINARY_DIR) + "/bin/VMCMP1.LIB";
    bool started = false;

  private:
    std::string m_scripts;
};

} // namespace testkit
