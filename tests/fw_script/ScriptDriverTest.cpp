// Whole scripts against a small program: a main frame with a menu that opens
// a template dialog and raises a message box.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fw/dlg/dlg.h"
#include "fw/script/FwScriptTarget.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "platform/gfx/gfx.h"

namespace {

constexpr UINT kMainMenuId = 700;
constexpr UINT kDialogId = 701;
constexpr UINT kCmdDialog = 40001;
constexpr UINT kCmdBox = 40002;
// The scripts below name these controls by number, as in dlg-set 1001 and dlg-check 1002, so the
// ids and the scripts must change together.
constexpr int kEditName = 1001;
constexpr int kCheckLoud = 1002;

// Scripts reach an item by its labels without the ampersands: Test>Dialog... finds &Dialog...
// under &Test.
const fw::MenuRes kMenu[] = {
    {MF_POPUP, 0, "&Test"},     {0, kCmdDialog, "&Dialog..."}, {0, kCmdBox, "&Box"},
    {MF_SEPARATOR, 0, nullptr}, {0, ID_APP_EXIT, "E&xit"},     {fw::kMenuEnd, 0, nullptr},
};

DlgTemplate NameDialog() {
    const DWORD v = WS_VISIBLE;
    DlgTemplate t;
    t.id = kDialogId;
    t.caption = "Name";
    t.font = DialogFont{9, "MS Sans Serif"};
    t.cx = 160;
    t.cy = 60;
    t.items = {
        {DlgCtl::Edit, kEditName, "", 8, 8, 90, 12,
         v | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, ""},
        {DlgCtl::Button, kCheckLoud, "Loud", 8, 26, 60, 10,
         v | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, ""},
        {DlgCtl::Button, IDOK, "OK", 108, 8, 44, 14, v | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
         ""},
        {DlgCtl::Button, IDCANCEL, "Cancel", 108, 26, 44, 14, v | WS_TABSTOP, ""},
    };
    return t;
}

class CNameDlg : public CDialog {
  public:
    CNameDlg() : CDialog(kDialogId) {}
    CString m_name;
    int m_loud = 0;
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kEditName, m_name);
        // The limit is ten characters. The sixteen letters abcdefghijklmnop fail it on OK, which
        // raises the prompt and keeps the dialog open; the word short passes.
        DDV_MaxChars(pDX, m_name, 10);
        DDX_Check(pDX, kCheckLoud, m_loud);
    }
};

// Holds the results after the dialog object is gone. A loud of -1 means no dialog has closed yet,
// as distinct from 0 for an unchecked box.
struct Outcome {
    int dialogResult = 0;
    CString name;
    int loud = -1;
    int boxAnswer = 0;
} g_outcome;

class CTestApp : public CWinApp {
  public:
    BOOL InitInstance() override {
        auto* frame = new CMDIFrameWnd;
        if (!frame->LoadFrame(kMainMenuId)) return FALSE;
        frame->SetWindowText("Script test");
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        return TRUE;
    }
    void OnDialog() {
        CNameDlg dlg;
        g_outcome.dialogResult = static_cast<int>(dlg.DoModal());
        g_outcome.name = dlg.m_name;
        g_outcome.loud = dlg.m_loud;
    }
    void OnBox() {
        // The two trailing blanks show up in the log: with the one before the arrow they make the
        // three that a test below looks for.
        g_outcome.boxAnswer = AfxMessageBox("Save the changes?  ", MB_YESNO | MB_ICONEXCLAMATION);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(kCmdDialog, OnDialog)
ON_COMMAND(kCmdBox, OnBox)
END_MESSAGE_MAP()

class ScriptDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The seed and the test's name go into the path, so that tests of one run do not share
        // files.
        dir =
            std::filesystem::temp_directory_path() /
            ("velmora-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        fw::RegisterMenuResource(kMainMenuId, kMenu);
        fw::RegisterDialogTemplate(NameDialog());
        g_outcome = Outcome{};
    }
    void TearDown() override {
        while (!fw::TopLevelWindows().empty())
            fw::TopLevelWindows().back()->DestroyWindow();
        fw::PumpUntilIdle();
        std::filesystem::remove_all(dir);
    }

    // Writes the script to a file, runs a new app under it and returns the exit code: 0 when all
    // went well, 1 for a failed action or expectation, 2 for a script that does not parse.
    int Run(const std::string& script) {
        std::string path = (dir / "test.vls").string();
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is read back. Binary mode keeps the line ends and the Japanese bytes as written.
        std::ofstream(path, std::ios::binary) << script;
        CTestApp app;
        // An empty string reports success, so the error text is returned when writing fails.
        auto writer = [](const fw::Surface& s, const std::string& p) {
            std::string err;
            return platform::WritePng(s, p, &err) ? std::string() : err;
        };
        int rc = fw::script::RunScriptFile(path, writer, [&] {
            if (!app.InitInstance()) return -1;
            return app.Run();
        });
        // Destroy what is left while app, whose m_pMainWnd was set to the frame, still exists.
        while (!fw::TopLevelWindows().empty())
            fw::TopLevelWindows().back()->DestroyWindow();
        fw::PumpUntilIdle();
        return rc;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
};

TEST_F(ScriptDriverTest, TypesIntoADialogPressesOkAndTakesAScreenshot) {
    std::string png = (dir / "shot.png").string();
    int rc = Run("menu Test>Dialog...\n"
                 "type Ada\n"
                 "dlg-check 1002 1\n"
                 "screenshot " +
                 png +
                 "\n"
                 "dlg-press OK\n");
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(g_outcome.dialogResult, IDOK);
    EXPECT_EQ(g_outcome.name, "Ada");
    EXPECT_EQ(g_outcome.loud, 1);

    // The screenshot is a real PNG of the whole screen, with the dialog on it.
    FILE* f = std::fopen(png.c_str(), "rb");
    // Stop here when there is no file, as libpng would otherwise read from a null stream.
    ASSERT_NE(f, nullptr);
    png_structp rd = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(rd);
    png_init_io(rd, f);
    // This reads the chunks ahead of the image data, which is enough for the width and height; no
    // pixels are decoded.
    png_read_info(rd, info);
    EXPECT_EQ(png_get_image_width(rd, info),
              static_cast<png_uint_32>(fw::automation::Screen().Width()));
    EXPECT_EQ(png_get_image_height(rd, info),
              static_cast<png_uint_32>(fw::automation::Screen().Height()));
    png_destroy_read_struct(&rd, &info, nullptr);
    std::fclose(f);
}

TEST_F(ScriptDriverTest, AFailedValidationKeepsTheDialogOpenWithTheStandardPrompt) {
    std::string log = (dir / "run.log").string();
    // The refused OK leaves the dialog open, so the second dlg-set still finds field 1001.
    int rc = Run("log " + log +
                 "\n"
                 "menu Test>Dialog...\n"
                 "dlg-set 1001 abcdefghijklmnop\n"
                 "dlg-press OK\n"
                 "expect-box 10 文字以内で入力してください。\n"
                 "dlg-set 1001 short\n"
                 "dlg-press OK\n");
    EXPECT_EQ(rc, 0) << Read("run.log");
    EXPECT_EQ(g_outcome.dialogResult, IDOK);
    EXPECT_EQ(g_outcome.name, "short");
    EXPECT_NE(Read("run.log").find("文字以内で入力してください。"), std::string::npos);
}

TEST_F(ScriptDriverTest, BoxesTakeQueuedAnswersElseTheDefaultAndAreLogged) {
    std::string log = (dir / "run.log").string();
    // The answer is queued ahead of the menu action, because the box is answered as it comes up.
    EXPECT_EQ(Run("log " + log + "\nanswer-box No\nmenu Test>Box\nexpect-box Save the changes?\n"),
              0);
    EXPECT_EQ(g_outcome.boxAnswer, IDNO);
    EXPECT_NE(Read("run.log").find("Save the changes?   -> No (queued answer)"), std::string::npos);

    // No queued answer: the default button (Yes) answers, nobody is waited for.
    EXPECT_EQ(Run("menu Test>Box\n"), 0);
    // g_outcome still held No from the first run, so Yes here must come from the second.
    EXPECT_EQ(g_outcome.boxAnswer, IDYES);
}

TEST_F(ScriptDriverTest, AnUnmetExpectationOrAMissingMenuItemFails) {
    // In the first script the box does appear, but with other text; the third stops as a mistake
    // in the script, hence 2 instead of 1.
    EXPECT_EQ(Run("menu Test>Box\nexpect-box Something else\n"), 1);
    EXPECT_EQ(Run("menu Test>Nothing here\n"), 1);
    EXPECT_EQ(Run("menu Test>Box\nbogus action\n"), 2);
}

} // namespace
