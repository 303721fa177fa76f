// Keys pressed while a dialog or a message box is up belong to it: the
// frame's accelerators and menus behind it never see them, and mnemonics
// choose the dialog's controls.
#include "tests/fw_script/RawInput.h"

namespace rawinput {
namespace {

std::string Cmd(UINT id) {
    return "command " + std::to_string(id) + "\n";
}

TEST_F(RawInputTest, DeleteAndClipboardKeysInADialogEditItsFieldNotTheFrame) {
    // Delete is the frame's accelerator for deleting the selection; in the
    // field of the dialog it deletes a character (and the object behind
    // the dialog is left alone).
    EXPECT_EQ(Run(Cmd(kCmdDialog) + Key("Home") + Key("Delete") + Key("Ctrl+C") + Key("End") +
                  Key("Ctrl+V") + Key("Enter")),
              "");
    EXPECT_TRUE(g_seen.commands.empty());
    EXPECT_EQ(g_seen.dialogResult, IDOK);
    // Ctrl+C copied nothing (no selection after Home); Ctrl+V pasted what the
    // clipboard had before, which the frame's copy never touched.
    EXPECT_EQ(g_seen.editText.Left(3), "ag1");
}

TEST_F(RawInputTest, CopyInADialogCopiesTheSelectedFieldText) {
    // The field's text is all selected when the dialog opens.
    EXPECT_EQ(Run(Cmd(kCmdDialog) + Key("Ctrl+C") + Key("End") + Key("Ctrl+V") + Key("Enter")), "");
    EXPECT_TRUE(g_seen.commands.empty());
    EXPECT_EQ(g_seen.editText, "Tag1Tag1");
}

TEST_F(RawInputTest, EscapeCancelsTheDialogInsteadOfRunningTheFramesAccelerator) {
    EXPECT_EQ(Run(Cmd(kCmdDialog) + Key("Esc")), "");
    EXPECT_EQ(g_seen.dialogResult, IDCANCEL);
    EXPECT_TRUE(g_seen.commands.empty());
}

TEST_F(RawInputTest, AltAndAMnemonicChooseTheDialogsControlNotTheFramesMenu) {
    // Alt+E checks "&Exact" without typing "e" into the field; Alt+T (the
    // frame's Tools menu) opens nothing behind the dialog.
    EXPECT_EQ(Run(Cmd(kCmdDialog) + Key("Alt+E") + Key("Alt+T") + Key("Enter")), "");
    EXPECT_EQ(g_seen.checked, 1);
    EXPECT_EQ(g_seen.editText, "Tag1");
    EXPECT_EQ(g_seen.popupsOpened, 0);
    EXPECT_EQ(g_seen.dialogResult, IDOK);
}

TEST_F(RawInputTest, MessageBoxButtonsAnswerTheirMnemonicWithAndWithoutAlt) {
    const struct {
        const char* key;
        int answer;
    } cases[] = {{"N", IDNO}, {"Alt+Y", IDYES}, {"Y", IDYES}, {"Esc", IDCANCEL}};
    for (const auto& c : cases) {
        g_seen.boxAnswer = 0;
        EXPECT_EQ(Run(Cmd(kCmdBox) + Key(c.key)), "") << c.key;
        EXPECT_EQ(g_seen.boxAnswer, c.answer) << c.key;
    }
    EXPECT_TRUE(g_seen.commands.empty());
}

TEST_F(RawInputTest, AltF4ClosesTheDialogAndThenTheMainFrame) {
    EXPECT_EQ(Run(Cmd(kCmdDialog) + Key("Alt+F4")), "");
    EXPECT_EQ(g_seen.dialogResult, IDCANCEL);
    ASSERT_TRUE(CWnd::IsWindow(Frame()));
    EXPECT_EQ(Run(Key("Alt+F4")), "");
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(fw::TopLevelWindows().empty());
}

} // namespace
} // namespace rawinput
