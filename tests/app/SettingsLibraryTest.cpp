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
#include "tests/support/AppFixture.h"

namespace fs = std::filesystem;

namespace {

// The program started with the standard library and a second entry that
// start-up does not reach; the boxes of the start are forgotten.
class SettingsLibrary : public testkit::AppFixture {
  protected:
    SettingsLibrary() : AppFixture("setlib_test") {}

    void SetUp() override {
        AppFixture::SetUp();
        RegisterPartDialogs();
        AnswerBoxesNoOrOk();
        std::ofstream(ini) << "[Library]\r\nLIB0=" << VELMORA_SOURCE_DIR
                           << "/library/VMCMP1.ZPT\r\nLIB1=" << (dir / "second.lib").string()
                           << "\r\n";
        std::ofstream((dir / "second.lib").string()) << "not loaded: start-up stops at it";
        MakeApp();
        app->InitInstance();
        fw::PumpUntilIdle();
        boxes.clear();
    }
    CString Lib(int k) {
        CString key;
        key.Format("LIB%d", k);
        return GetPrivateProfileString("Library", key, "<missing>", ini.c_str());
    }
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
