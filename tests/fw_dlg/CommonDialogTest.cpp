/*
 * Runs the common file, print and font dialogs without a screen, on a HeadlessHost. A dialog is
 * answered in one of two ways: a queued answer stands in for the user, or a modal hook works the
 * controls of the open dialog and presses OK. Message boxes are answered automatically and logged,
 * so a test can see which questions were asked. Queues, logs, the hook and the printer provider
 * are shared by the whole program, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "fw/dlg/dlg.h"
#include "fw/wnd/HeadlessHost.h"

namespace fs = std::filesystem;

namespace {

class CommonDialogTest : public ::testing::Test {
  protected:
    // Taking the logs here empties them, so entries and unused answers from an earlier test cannot
    // reach this one.
    void SetUp() override {
        fw::SetHost(&host);
        fw::SetUiThread();
        fw::SetMessageBoxAutoAnswer(true);
        fw::ClearMessageBoxAnswers();
        fw::ClearFileDialogAnswers();
        fw::TakeMessageBoxLog();
        fw::TakeFileDialogLog();
        // The folder carries the test's name, which keeps the tests apart. It is removed first in
        // case an earlier run stopped before its cleanup.
        dir = fs::temp_directory_path() /
              ("fw_dlg_common_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* n : {"a.TXT", "b.txt"})
            std::ofstream(dir / n) << "x";
    }
    void TearDown() override {
        // The hooks set by the tests capture their local variables, which are gone by now, so the
        // hook must not stay in place.
        CDialog::SetModalHook(nullptr);
        fw::SetPrinterProvider({});
        // Detaches the host while it still exists; it is a member and is destroyed after TearDown.
        fw::SetHost(nullptr);
        fs::remove_all(dir);
    }
    fw::HeadlessHost host{800, 600};
    fs::path dir;
};

TEST_F(CommonDialogTest, QueuedAnswerChoosesSeveralFiles) {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                    "TEXT Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    std::string folder = dir.string();
    dlg.m_ofn.lpstrInitialDir = folder.c_str();
    // Several names are given in quotes, relative to the initial folder. "a.txt" is matched to the
    // file on disk and comes back as "a.TXT".
    fw::QueueFileDialogAnswer("\"a.txt\" \"b.txt\"");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::string> paths;
    // GetNextPathName moves pos on and makes it null after the last file.
    for (POSITION pos = dlg.GetStartPosition(); pos;)
        paths.push_back(dlg.GetNextPathName(pos).str());
    EXPECT_EQ(paths,
              (std::vector<std::string>{(dir / "a.TXT").string(), (dir / "b.txt").string()}));
    EXPECT_EQ(dlg.GetFileName(), "a.TXT");
    EXPECT_EQ(dlg.GetFileExt(), "TXT");
    EXPECT_EQ(dlg.GetFileTitle(), "a");
    auto log = fw::TakeFileDialogLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].paths.size(), 2u);
}

TEST_F(CommonDialogTest, SaveOverAnExistingFileNeedsAYes) {
    // Given without an extension: the dialog adds its default "txt", and that makes it the
    // existing b.txt.
    std::string target = (dir / "b").string();
    {
        CFileDialog dlg(FALSE, "txt", nullptr, OFN_OVERWRITEPROMPT, "TEXT Files (*.txt)|*.txt||");
        fw::QueueFileDialogAnswer(target); // the default answer of the question is No
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        auto boxes = fw::TakeMessageBoxLog();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].answer, IDNO);
        EXPECT_NE(boxes[0].text.find("b.txt"), std::string::npos);
    }
    CFileDialog dlg(FALSE, "txt", nullptr, OFN_OVERWRITEPROMPT, "TEXT Files (*.txt)|*.txt||");
    fw::QueueFileDialogAnswer(target);
    // The answer is queued before DoModal, because the question is asked and answered inside that
    // call.
    fw::QueueMessageBoxAnswer(IDYES);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), (dir / "b.txt").string());
    EXPECT_EQ(fw::TakeMessageBoxLog().at(0).answer, IDYES);
    // An empty answer cancels; a missing file for an open dialog is refused.
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
    // The empty answer shows no message, so the single box counted at the end belongs to the
    // missing file.
    fw::QueueFileDialogAnswer("");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    fw::QueueFileDialogAnswer((dir / "none.txt").string());
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(fw::TakeMessageBoxLog().size(), 1u); // the refusal was shown
}

TEST_F(CommonDialogTest, FileDialogWindowTakesATypedName) {
    CFileDialog dlg(TRUE, nullptr, "*.TXT", OFN_FILEMUSTEXIST, "TEXT Files (*.txt)|*.txt||");
    std::string folder = dir.string();
    dlg.m_ofn.lpstrInitialDir = folder.c_str();
    dlg.m_ofn.lpstrTitle = "ﾗｲﾌﾞﾗﾘ";
    int listed = 0;
    CString caption, name;
    // The hook runs while DoModal is active, since the controls exist just for that time. What it
    // reads is kept in local variables and checked afterwards.
    CDialog::SetModalHook([&](CDialog& d) {
        listed = dynamic_cast<CListBox*>(d.GetDlgItem(1120))->GetCount();
        d.GetWindowText(caption);
        d.GetDlgItemText(1152, name);
        // Typed in capitals, yet the path returned below has the spelling of the file on disk.
        fw::DlgSetText(&d, "1152", "B.TXT");
        fw::DlgPress(&d, "OK");
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(listed, 3); // "[..]" and the two text files
    EXPECT_EQ(dlg.GetPathName(), (dir / "b.txt").string());
    // The title (UTF-8) shows as the CP932 bytes windows draw; the name field
    // starts with the name given.
    EXPECT_EQ(caption, "\xD7\xB2\xCC\xDE\xD7\xD8");
    EXPECT_EQ(name, "*.TXT");
}

TEST_F(CommonDialogTest, PrintDialogOffersTheProvidersPrinters) {
    // The provider is a pair of functions: one lists the printer names, the other names the
    // default.
    fw::SetPrinterProvider({[] {
                                return std::vector<std::string>{"PDF file", "office"};
                            },
                            [] { return std::string("office"); }});
    fw::PrinterSelection def;
    ASSERT_TRUE(fw::GetDefaultPrinter(def));
    EXPECT_EQ(def.device, "office");
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES);
    CDialog::SetModalHook([&](CDialog& d) {
        fw::DlgSelect(&d, "1139", "PDF file");
        // Checking this control selects landscape, which DEVMODE counts as orientation 2.
        fw::DlgCheck(&d, "1057", true);
        fw::DlgSetText(&d, "1154", "3");
        fw::DlgPress(&d, "OK");
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetDeviceName(), "PDF file");
    EXPECT_EQ(dlg.GetPrinterSelection().orientation, 2);
    EXPECT_EQ(dlg.GetCopies(), 3);
    EXPECT_TRUE(dlg.PrintAll());
    fw::SetPrinterProvider({});
    // With an empty provider there is no default printer to report.
    EXPECT_FALSE(fw::GetDefaultPrinter(def));
}

TEST_F(CommonDialogTest, FontDialogFillsTheLogFont) {
    LOGFONT lf;
    lf.lfHeight = -16; // 12 points at 96 dpi
    std::strcpy(lf.lfFaceName, "Arial");
    CFontDialog dlg(&lf);
    // The size is in tenths of a point: 16 pixels * 72 / 96 = 12 points, so 120.
    EXPECT_EQ(dlg.GetSize(), 120);
    CDialog::SetModalHook([&](CDialog& d) {
        fw::DlgSelect(&d, "1136", "Courier New");
        fw::DlgSelect(&d, "1138", "9");
        fw::DlgSelect(&d, "1137", "#2"); // bold
        fw::DlgPress(&d, "OK");
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    // 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels. The negative sign marks a character height,
    // as in the value passed in.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 0);
}

} // namespace
