// A schematic view on the headless host whose modal dialogs are driven by
// dialog scripts: each dialog that opens runs the next script's lines
// (dlg-set, dlg-check, dlg-select, dlg-press, expect-box) against itself.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "editor/EditDialogs.h"
#include "editor/PelkView.h"
#include "fw/dlg/DlgScript.h"
#include "fw/dlg/DlgText.h"
#include "fw/dlg/MessageBox.h"
#include "fw/core/profile.h"
#include "fw/script/Script.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "res/EditDialogs.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "tests/support/ViewFixture.h"

namespace editor_test {

// CP932 bytes of a UTF-8 text, as windows and stored strings hold it.
inline CString Sjis(const char* utf8) {
    return CString(fw::Utf8ToCp932(utf8).c_str());
}

// The framework's message boxes are auto-answered and logged, so that
// expect-box lines can read them.
class DialogViewTest : public testkit::ViewFixture {
  protected:
    DialogViewTest() : ViewFixture(testkit::ViewOptions{.collectBoxes = false}) {}

    void PrepareEnv(PelkViewEnv& env) override {
        RegisterEditDialogs();
        fw::SetMessageBoxAutoAnswer(true);
        fw::TakeMessageBoxLog();
        char tmpl[] = "/tmp/velmora_dlgXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ini = dir + "/VELMORA.INI";
        env.m_strIniFile = ini.c_str();
        CPelkDoc::s_strIniFile = ini.c_str();
        InstallEditingDialogs(env);
    }
    void SetUp() override {
        ViewFixture::SetUp();
        if (HasFatalFailure()) return;
        CDialog::SetModalHook([this](CDialog& d) { RunNextScript(d); });
    }
    void TearDown() override {
        ViewFixture::TearDown();
        CPelkDoc::s_strIniFile = "";
        fw::SetMessageBoxAutoAnswer(false);
        fw::TakeMessageBoxLog();
        std::remove(ini.c_str());
        rmdir(dir.c_str());
        EXPECT_TRUE(failures.empty()) << failures.front();
        EXPECT_EQ(next, scripts.size()) << "a dialog expected by a script did not open";
    }

    // The scripts for the next dialogs, one a dialog, in the order they open.
    void Feed(std::vector<std::vector<std::string>> lines) {
        scripts = std::move(lines);
        next = 0;
        opened.clear();
    }

    // What a dialog script line does to the dialog; a dialog whose script is
    // used up is cancelled.
    void RunNextScript(CDialog& d) {
        CString title;
        d.GetWindowText(title);
        opened.push_back(title);
        if (next >= scripts.size()) {
            failures.push_back("an unexpected dialog opened");
            d.EndDialog(IDCANCEL);
            return;
        }
        if (inspect) inspect(d);
        const std::vector<std::string>& script = scripts[next++];
        std::string text;
        for (const std::string& line : script)
            text += line + "\n";
        fw::script::ParseResult parsed = fw::script::ParseScript(text);
        if (!parsed.error.empty()) {
            failures.push_back(parsed.error);
            d.EndDialog(IDCANCEL);
            return;
        }
        for (size_t i = 0; i < parsed.commands.size(); ++i) {
            const fw::script::Command& c = parsed.commands[i];
            std::string error = Perform(d, c);
            if (!error.empty()) failures.push_back("line " + std::to_string(c.line) + ": " + error);
            if (d.IsEnded() && i + 1 < parsed.commands.size()) {
                failures.push_back("the dialog closed before line " + std::to_string(c.line + 1));
                break;
            }
        }
        if (!d.IsEnded() && check) check(d);
        if (!d.IsEnded()) {
            failures.push_back("the script left the dialog open");
            d.EndDialog(IDCANCEL);
        }
    }

    std::string Perform(CDialog& d, const fw::script::Command& c) {
        using Kind = fw::script::Command::Kind;
        switch (c.kind) {
        case Kind::DlgSet:
            return fw::DlgSetText(&d, c.control, fw::Utf8ToCp932(c.text));
        case Kind::DlgCheck:
            return fw::DlgCheck(&d, c.control, c.number != 0);
        case Kind::DlgSelect:
            return fw::DlgSelect(&d, c.control, c.text);
        case Kind::DlgPress:
            return fw::DlgPress(&d, c.control);
        case Kind::ExpectBox: {
            std::vector<fw::MessageBoxRecord> log = fw::TakeMessageBoxLog();
            for (const auto& box : log)
                if (box.text.find(c.text) != std::string::npos ||
                    box.text.find(fw::Utf8ToCp932(c.text)) != std::string::npos)
                    return {};
            return "no message box said \"" + c.text + "\"";
        }
        case Kind::Idle:
            fw::automation::RunUntilIdle();
            return {};
        default:
            return "not a dialog action";
        }
    }

    // Puts a committed object on the base level (the document owns it).
    template <class T> T* Add(T* obj, CPoint pos, int layer = 0) {
        obj->SetPosition(pos);
        obj->m_nLayer = layer;
        doc->GetLevelList(0)->push_back(obj);
        return obj;
    }

    CString Ini(const char* section, const char* key, const char* def = "<none>") const {
        return GetPrivateProfileString(section, key, def, ini.c_str());
    }

    std::string dir, ini;
    std::vector<std::vector<std::string>> scripts;
    size_t next = 0;
    std::vector<CString> opened; // the titles of the dialogs run
    std::vector<std::string> failures;
    // Looks at each dialog as it opens, before its script runs.
    std::function<void(CDialog&)> inspect;
    // Looks at a dialog that its script left open, and closes it.
    std::function<void(CDialog&)> check;
};

} // namespace editor_test
