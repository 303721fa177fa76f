// A schematic view on the headless host for the part dialog tests, with the
// part dialog templates registered, message boxes collected, and small text
// libraries written to a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/PelkView.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "library/PartLibraries.h"
#include "library/PartSymbol.h"
#include "res/PartDialogs.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkDraw.h"
#include "tests/support/ViewFixture.h"

namespace part_test {

namespace fs = std::filesystem;

inline const std::string kSig = "+PELK3_LIB_V.1.0\n";

// A text library component with the given pins (left side), size and blocks.
inline std::string Comp(const std::string& name, int pins = 1, int w = 2, int h = 2, int b = 1) {
    std::string s = "+COMP,N:" + name + ",X:" + std::to_string(w) + ",Y:" + std::to_string(h) +
                    ",B:" + std::to_string(b) + "\n";
    for (int i = 0; i < pins; ++i)
        s += "+PIN,L:L" + std::to_string(i + 1) + ",-PIN\n";
    return s + "-COMP\n";
}

// The part libraries are freed before and after each test, and the
// framework's message boxes and file dialogs answer from their queues.
class ViewFixture : public testkit::ViewFixture {
  protected:
    void PrepareEnv(PelkViewEnv& env) override {
        RegisterPartDialogs();
        fw::SetMessageBoxAutoAnswer(true);
        fw::TakeMessageBoxLog();
        fw::ClearFileDialogAnswers();
        fw::TakeFileDialogLog();
        FreePartLibraries();
        SetSchematicPartLibrary<CPartIndex>(&DrawPartBitmap);
        char tmpl[] = "/tmp/velmora-partdlg-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ini = dir + "/VELMORA.INI";
        env.m_strIniFile = ini.c_str();
    }
    void ViewOpened() override { ThePelkViewEnv().m_pSchematicView = view; }
    void TearDown() override {
        testkit::ViewFixture::TearDown();
        FreePartLibraries();
        fw::ClearFileDialogAnswers();
        if (!dir.empty()) fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Writes the libraries and an INI naming them, and loads them.
    void LoadLibraries(const std::vector<std::pair<std::string, std::string>>& libs) {
        std::string text = "[Library]\r\n";
        for (size_t k = 0; k < libs.size(); ++k)
            text += "LIB" + std::to_string(k) + "=" + Write(libs[k].first, libs[k].second) + "\r\n";
        Write("VELMORA.INI", text);
        ASSERT_EQ(LoadPartLibraries(1, ini.c_str()), 1);
    }
    // Runs fn on every modal dialog as it shows.
    void OnDialog(std::function<void(CDialog&)> fn) { CDialog::SetModalHook(std::move(fn)); }
    std::vector<std::string> FrameworkBoxes() {
        std::vector<std::string> out;
        for (const fw::MessageBoxRecord& r : fw::TakeMessageBoxLog())
            out.push_back(r.text);
        return out;
    }

    std::string dir, ini;
};

} // namespace part_test
