// The program started as `velmora examples/demo.VL2` on the headless host,
// with the standard part library: the demo opens in the schematic view with
// nothing reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/PelkApp.h"
#include "editor/PelkView.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/wnd.h"
#include "res/Resources.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"

namespace fs = std::filesystem;

// Runs the whole application object against a 1024 by 768 headless host. A temporary INI file
// names the part library, a presenter collects message box texts, and the demo path arrives as a
// command line argument. The checks then read the open document, its view and its parts. Windows
// are destroyed while the application object still lives, and the host is detached last.
TEST(DemoApp, OpensFromTheCommandLineInTheSchematicView) {
    fw::HeadlessHost host{1024, 768};
    fw::SetUiThread();
    fw::SetHost(&host);
    fw::ResetQuit();
    RegisterProgramResources();
    const fs::path dir = fs::temp_directory_path() / ("demo_app_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string ini = (dir / "VELMORA.INI").string();
    std::ofstream(ini) << "[Library]\r\nLIB0=" VELMORA_SOURCE_DIR "/library/VMCMP1.ZPT\r\n";
    std::vector<std::string> boxes;
    fw::InstallMessageBoxes();
    fw::SetMessageBoxAutoAnswer(false);
    fw::ClearMessageBoxAnswers();
    fw::SetMessageBoxPresenter([&](const fw::MessageBoxRecord& box) {
        // Masking with MB_TYPEMASK drops icon and default button bits, so MB_YESNOCANCEL |
        // MB_ICONQUESTION still gets IDNO; other kinds get IDOK.
        boxes.push_back(box.text);
        return (box.type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDNO : IDOK;
    });
    {
        auto app = std::make_unique<CPelkApp>();
        app->UseIniFile(ini.c_str());
        const std::string demo = std::string(VELMORA_SOURCE_DIR) + "/examples/demo.VL2";
        const char* args[] = {"velmora", demo.c_str()};
        app->SetCommandLine(2, args);
        ASSERT_TRUE(app->InitInstance());
        fw::PumpUntilIdle();

        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(app->GetOpenDocumentCount(), 1);
        CPelkDoc* doc = app->SchematicDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(app->m_pSchematicView, nullptr);
        EXPECT_EQ(app->m_pSchematicView->GetDocument(), doc);
        EXPECT_EQ(std::string(doc->GetPathName()), fs::absolute(demo).lexically_normal().string());
        int parts = 0;
        // The bound is inclusive: an undo count of 0 still leaves level 0 to read.
        for (int i = 0; i <= doc->GetUndoCount(); ++i)
            for (CPelkObj* o : *doc->GetLevelList(i))
                if (o->GetType() == kPelkTypePart) {
                    ++parts;
                    EXPECT_NE(static_cast<CPelkPart*>(o)->m_pLibEntry, nullptr);
                }
        EXPECT_EQ(parts, 3);

        // The list is fetched anew on each pass, since destroying one window can change it.
        while (!fw::TopLevelWindows().empty())
            fw::TopLevelWindows().back()->DestroyWindow();
        fw::PumpUntilIdle();
    }
    // The presenter holds a reference to the local boxes, so it must be removed before the test
    // returns.
    fw::SetMessageBoxPresenter(nullptr);
    fw::ResetQuit();
    fw::SetHost(nullptr);
    fs::remove_all(dir);
}
