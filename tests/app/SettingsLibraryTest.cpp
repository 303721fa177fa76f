// Settings > Library: the library list dialog from the main frame, the INI
// list it writes and the note that the change waits for the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/MainFrm.h"
#include "app/PelkApp.h"
#include "fw/core/profile.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/wnd.h"
#include "library/Library.h"
#include "res/PartDialogs.h"
#include "res/Resources.h"

namespace fs = std::filesystem;

namespace {

class SettingsLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::SetUiThread();
        fw::SetHost(&host);
        fw::ResetQuit();
        RegisterProgramResources();
        RegisterPartDialogs();
        dir = fs::temp_directory_path() / ("setlib_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ini = (dir / "VELMORA.INI").string();
        fw::InstallMessageBoxes();
        fw::SetMessageBoxAutoAnswer(false);
        fw::ClearMessageBoxAnswers();
        fw::SetMessageBoxPresenter([this](const fw::MessageBoxRecord& box) {
            boxes.push_back(box);
            return (box.type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        std::ofstream(ini) << "[Library]\r\nLIB0=" << VELMORA_SOURCE_DIR
                           << "/library/VMCMP1.ZPT\r\nLIB1=" << (dir / "second.lib").string()
                           << "\r\n";
        std::ofstream((dir / "second.lib").string()) << "not loaded: start-up stops at it";
        app = std::make_unique<CPelkApp>();
        app->UseIniFile(ini.c_str());
        const char* args[] = {"velmora"};
        app->SetCommandLine(1, args);
        app->InitInstance();
        fw::PumpUntilIdle();
        boxes.clear();
    }
    void TearDown() override {
        CDialog::SetModalHook(nullptr);
        while (!fw::TopLevelWindows().empty())
            fw::TopLevelWindows().back()->DestroyWindow();
        fw::PumpUntilIdle();
        app.reset();
        fw::SetMessageBoxPresenter(nullptr);
        fw::ResetQuit();
        fw::SetHost(nullptr);
        fs::remove_all(dir);
    }
    CString Lib(int k) {
        CString key;
        key.Format("LIB%d", k);
        return GetPrivateProfileString("Library", key, "<missing>", ini.c_str());
    }

    fw::HeadlessHost host{1024, 768};
    fs::path dir;
    std::string ini;
    std::unique_ptr<CPelkApp> app;
    std::vector<fw::MessageBoxRecord> boxes;
};

TEST_F(SettingsLibrary, OkWritesTheListAndSaysItWaitsForTheNextStart) {
    CPartLib* loaded = app->m_pPartLibs[0];
    ASSERT_NE(loaded, nullptr);
    CDialog::SetModalHook([](CDialog& d) {
        fw::DlgSelect(&d, "1006", "#0");
        fw::DlgPress(&d, "1010"); // the standard library leaves the list
        fw::DlgPress(&d, "OK");
    });
    app->m_pMainWnd->SendMessage(WM_COMMAND, ID_SETTINGS_LIBRARY);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Library Setting is valid after the next start of this application. ");
    EXPECT_EQ((boxes[0].type & MB_ICONMASK), MB_ICONEXCLAMATION);
    EXPECT_EQ(std::string(Lib(0)), (dir / "second.lib").string());
    for (int k = 1; k < 16; ++k)
        EXPECT_EQ(Lib(k), "") << k;
    EXPECT_EQ(app->m_pPartLibs[0], loaded) << "the loaded libraries stay until the next start";
}

TEST_F(SettingsLibrary, CancelWritesNothingAndSaysNothing) {
    CDialog::SetModalHook([](CDialog& d) {
        fw::DlgPress(&d, "1010");
        fw::DlgPress(&d, "Cancel");
    });
    app->m_pMainWnd->SendMessage(WM_COMMAND, ID_SETTINGS_LIBRARY);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Lib(2), "<missing>");
}

} // namespace
