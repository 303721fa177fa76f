// The whole program with a saved schematic of source parts: the schematic
// is built from the standard library and saved in the test's folder, the
// program runs scripts against it (docs/script.md), and the test reads back
// the screenshots, the log and the windows the scripts leave open.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/PelkApp.h"
#include "editor/PelkView.h"
#include "fw/dlg/dlg.h"
#include "fw/script/FwScriptTarget.h"
#include "fw/wnd/Automation.h"
#include "platform/gfx/TextCodec.h"
#include "platform/gfx/gfx.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BuiltGenerator.h"
#include "tests/support/SchematicBuilder.h"
#include "tests/support/Screenshots.h"

namespace sigapp {

namespace fs = std::filesystem;
using testkit::Picture;

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SourcesApp : public testkit::AppFixture {
  protected:
    SourcesApp() : AppFixture("sigsrc_app") {}

    void SetUp() override {
        AppFixture::SetUp();
        // The fonts and text conversion the program installs at start-up, so
        // the screenshots show what a user sees (Japanese text included).
        // One engine for the whole test program, as the program has one.
        static const std::shared_ptr<fw::FontEngine> fonts = platform::MakeFreeTypeFontEngine();
        if (fonts) fw::SetFontEngine(fonts);
        platform::InstallDialogTextSupport();
        std::ofstream(ini, std::ios::binary)
            << "[Library]\r\nLIB0=" << VELMORA_BINARY_DIR
            << "/bin/VMCMP1.LIB\r\n[Option]\r\nUseCrossCursor=0\r\n";
        fw::InstallFileDialogs();
        MakeApp();
    }
    void TearDown() override {
        // VELMORA_SCREENSHOT_DIR keeps the screenshots for a person to look at.
        if (const char* keep = std::getenv("VELMORA_SCREENSHOT_DIR"); keep && *keep) {
            std::error_code ec;
            fs::create_directories(keep, ec);
            for (const auto& e : fs::directory_iterator(dir, ec))
                if (e.path().extension() == ".png")
                    fs::copy(e.path(), fs::path(keep) / e.path().filename(),
                             fs::copy_options::overwrite_existing, ec);
        }
        fw::ClearFileDialogAnswers();
        AppFixture::TearDown();
        fw::SetFontEngine(nullptr);
        fw::SetUtf8ToCp932Converter(nullptr);
    }

    // Builds and saves dir/NAME.VL2: the parts placed by `place`, which
    // returns each part's parts number by a name of the test's choosing.
    void Build(const std::string& name,
               const std::function<void(testkit::SchematicBuilder&,
                                        std::map<std::string, CString>&)>& place) {
        testkit::SchematicBuilder b;
        place(b, parts);
        CPelkDoc& doc = b.Doc();
        for (int i = 0; i <= doc.GetUndoCount(); ++i)
            for (CPelkObj* o : *doc.GetLevelList(i))
                if (auto* part = dynamic_cast<CPelkPart*>(o))
                    placed[part->m_pszPartNumber.str()] = part->GetBoundRect().CenterPoint();
        ASSERT_TRUE(b.Save((dir / (name + ".VL2")).string()));
        EXPECT_TRUE(b.boxes.empty());
    }

    int Loop() { return testkit::RunProgramLeavingWindows(*app, started); }

    // Runs the script text with @DIR@ standing for the test's folder and
    // @<name>@ for the sheet point of the part named so in Build (its middle,
    // "X Y"); returns the exit code.  The log goes to dir/NAME.log.
    int RunScript(const std::string& name, std::string text) {
        for (size_t at; (at = text.find("@DIR@")) != std::string::npos;)
            text.replace(at, 5, dir.string());
        for (const auto& [key, no] : parts) {
            const std::string mark = "@" + key + "@";
            for (size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, mark.size(), Where(no));
        }
        // A click well after the one before, so that none makes a double
        // click (which would open the part's attribute dialog).
        for (size_t at = 0; (at = text.find("\nclick ", at)) != std::string::npos; at += 12)
            text.insert(at + 1, "wait 1000\n");
        text = "log " + (dir / (name + ".log")).string() + "\n" + text;
        const fs::path path = dir / (name + ".vls");
        std::ofstream(path, std::ios::binary) << text;
        auto writer = [](const fw::Surface& s, const std::string& p) {
            std::string err;
            return platform::WritePng(s, p, &err) ? std::string() : err;
        };
        return fw::script::RunScriptFile(path.string(), writer, [this] { return Loop(); });
    }
    // Record string `string` of a placed part becomes value; the record is
    // claimed first, as the part's accessors would.
    static void Set(testkit::SchematicBuilder& b, const char* keyword, const CString& partsNo,
                    int string, const char* value) {
        ParamStore& store = b.Doc().m_params;
        if (std::string(keyword) == "SIGGEN")
            store.GetParams<SigGenFftParams>(keyword, partsNo);
        else
            store.GetParams<SampleFileParams>(keyword, partsNo);
        b.Set(partsNo, string, value);
    }

    std::string Log(const std::string& name) { return ReadFile(dir / (name + ".log")); }

    // The middle of a part's symbol on the sheet.
    std::string Where(const CString& partsNo) {
        auto it = placed.find(partsNo.str());
        if (it == placed.end()) return "0 0";
        return std::to_string(it->second.x) + " " + std::to_string(it->second.y);
    }

    Picture Shot(const std::string& name) {
        Picture p;
        EXPECT_TRUE(ReadPng(dir / name, p)) << name;
        return p;
    }

    // The open monitor view of the class with the title, or null.
    CView* Monitor(const char* viewClass, const char* title) {
        CPelkDoc* doc = app->SchematicDocument();
        if (!doc) return nullptr;
        for (POSITION pos = doc->GetFirstViewPosition(); pos;) {
            CView* v = doc->GetNextView(pos);
            CString t;
            if (v->GetParentFrame()) v->GetParentFrame()->GetWindowText(t);
            if (std::string(v->GetRuntimeClass()->m_lpszClassName) == viewClass && t == title)
                return v;
        }
        return nullptr;
    }
    // Where a monitor's logical point (unscrolled) is on the screen.
    static CPoint OnScreen(CView* view, CPoint p) {
        POINT o{p.x, p.y};
        view->ClientToScreen(&o);
        return CPoint(o.x, o.y);
    }

    // Whether the screenshot shows `text` at the monitor's logical point as
    // the monitor's DC draws it (its default font, black on white): the
    // text is drawn alone into a bitmap and compared pixel by pixel.
    static ::testing::AssertionResult ShowsText(const Picture& pic, CView* view, CPoint at,
                                                const std::string& text) {
        fw::Surface alone(800, 40, fw::Surface::Format::Color32, 0xFFFFFF);
        CDC dc;
        dc.Attach(&alone);
        dc.TextOut(0, 0, CString(text.c_str()));
        const CSize size = dc.GetTextExtent(CString(text.c_str()));
        const CPoint origin = OnScreen(view, at);
        int ink = 0, wrong = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const std::uint32_t want = alone.Get(x, y) & 0xFFFFFF;
                ink += want != 0xFFFFFF;
                wrong += pic.At(origin.x + x, origin.y + y) != want;
            }
        if (ink == 0) return ::testing::AssertionFailure() << "no ink in \"" << text << "\"";
        if (wrong) return ::testing::AssertionFailure() << wrong << " pixels differ: " << text;
        return ::testing::AssertionSuccess();
    }

    // The dialogs shown while a script ran: caption, place on the screen and
    // the texts and check marks of their controls when they showed.
    struct ShownDialog {
        std::string caption;
        CRect rect;
        std::map<int, std::string> texts;
        std::map<int, UINT> checks;
    };
    void RecordDialogs() {
        CDialog::SetModalHook([this](CDialog& d) {
            ShownDialog s;
            CString t;
            d.GetWindowText(t);
            s.caption = t.str();
            d.GetWindowRect(&s.rect);
            for (CWnd* c : d.GetControls()) {
                c->GetWindowText(t);
                s.texts[c->GetDlgCtrlID()] = t.str();
                s.checks[c->GetDlgCtrlID()] = d.IsDlgButtonChecked(c->GetDlgCtrlID());
            }
            dialogs.push_back(s);
        });
    }
    const ShownDialog* Dialog(const std::string& caption) const {
        for (const ShownDialog& d : dialogs)
            if (d.caption == caption) return &d;
        return nullptr;
    }

    std::vector<ShownDialog> dialogs;
    std::map<std::string, CString> parts; // by the test's names
    std::map<std::string, CPoint> placed; // parts number -> its middle
    testkit::BuiltGenerator generator;
    bool started = false;
};

} // namespace sigapp
