// The about and help boxes: their fixed texts, and nothing of a maker.
#include <gtest/gtest.h>

#include <string>

#include "fw/dlg/DlgTemplate.h"
#include "fw/wnd/Messages.h"
#include "res/Resources.h"

namespace {

// Registers the program's resources, fetches two dialog templates by id and compares them with the
// expected caption, font and text line. Each item must also stay free of maker marks and lie
// inside the dialog's frame, and an OK button must be the default one.
struct DialogCase {
    UINT id;
    const char* caption;
    const char* line;
};

TEST(ResDialog, ShellDialogsShowTheirLinesAndAnOkButtonInsideTheirFrame) {
    RegisterProgramResources();
    for (DialogCase c : {DialogCase{100, "Version Infomation", "Velmora Ulvet Edition v1.66"},
                         {318, "Velmora Help", "Only Online Help is available so far."}}) {
        const DlgTemplate* t = fw::FindDialogTemplate(c.id);
        ASSERT_NE(t, nullptr) << c.id;
        EXPECT_EQ(t->caption, c.caption);
        EXPECT_EQ(t->font.face, "Arial");
        EXPECT_EQ(t->font.pointSize, 9);
        bool line = false;
        for (const DlgItemTemplate& item : t->items) {
            // Or-ing over the items lets the line be any one of them, but its whole text must
            // match, so a longer text containing it does not count.
            line |= item.text == c.line;
            for (const char* maker : {"http", "www", "@", "Copyright", "(C)"})
                EXPECT_EQ(item.text.find(maker), std::string::npos) << c.id << ": " << item.text;
            EXPECT_GE(item.x, 0);
            EXPECT_GE(item.y, 0);
            EXPECT_LE(item.x + item.cx, t->cx) << c.id << ": " << item.text;
            EXPECT_LE(item.y + item.cy, t->cy) << c.id << ": " << item.text;
        }
        EXPECT_TRUE(line) << c.id;
        const DlgItemTemplate* ok = t->Find(IDOK);
        ASSERT_NE(ok, nullptr) << c.id;
        EXPECT_EQ(ok->kind, DlgCtl::Button);
        EXPECT_TRUE(ok->style & BS_DEFPUSHBUTTON);
    }
}

} // namespace
