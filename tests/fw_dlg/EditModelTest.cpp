#include <gtest/gtest.h>

#include "fw/dlg/EditModel.h"

namespace {

// "ﾊﾟｰﾂ" is single-byte katakana; "\x83\x5C" (ソ) has a trail byte that looks like '\'.
const std::string kSo = "\x83\x5C";

TEST(EditModel, SelectionAndReplace) {
    fw::EditModel e;
    e.SetText("48000");
    e.SetSel(0, -1);
    EXPECT_EQ(e.GetSelStart(), 0);
    EXPECT_EQ(e.GetSelEnd(), 5);
    EXPECT_TRUE(e.ReplaceSel("44100"));
    EXPECT_EQ(e.GetText(), "44100");
    EXPECT_EQ(e.GetCaret(), 5);
    e.SetSel(2, 4);
    e.ReplaceSel("");
    EXPECT_EQ(e.GetText(), "440");
    e.SetSel(-1, 0); // removes the selection, keeps the caret
    EXPECT_FALSE(e.HasSelection());
    EXPECT_EQ(e.GetCaret(), 2);
}

TEST(EditModel, LimitCountsBytesAndNeverSplitsACharacter) {
    fw::EditModel e;
    e.LimitText(4);
    e.ReplaceSel("ab");
    EXPECT_TRUE(e.ReplaceSel("c" + kSo)); // room for "c" only: the double-byte character stays out
    EXPECT_EQ(e.GetText(), "abc");
    EXPECT_FALSE(e.ReplaceSel(kSo));
    EXPECT_EQ(e.GetText(), "abc");
    EXPECT_FALSE(e.IsFull());
    e.ReplaceSel("d");
    EXPECT_TRUE(e.IsFull());
    e.LimitText(0);
    EXPECT_EQ(e.GetLimitText(), fw::EditModel::kMaxLimit);
}

TEST(EditModel, CaretStepsOverDoubleByteCharactersAndLineBreaks) {
    fw::EditModel e;
    e.SetMultiLine(true);
    e.SetText("a" + kSo + "\r\nb");
    e.MoveTo(99, false);
    EXPECT_EQ(e.GetCaret(), 6);
    e.MoveLeft(false);
    EXPECT_EQ(e.GetCaret(), 5); // before "b"
    e.MoveLeft(false);
    EXPECT_EQ(e.GetCaret(), 3); // over "\r\n" in one step
    EXPECT_TRUE(e.Backspace()); // deletes the whole double-byte character
    EXPECT_EQ(e.GetText(), "a\r\nb");
    // A position inside a character is moved back to its start.
    e.SetText(kSo + kSo);
    e.SetSel(1, 3);
    EXPECT_EQ(e.GetSelStart(), 0);
    EXPECT_EQ(e.GetSelEnd(), 2);
    EXPECT_EQ(e.GetLineCount(), 1);
}

TEST(EditModel, UserInputRespectsReadOnlyNumberAndSingleLine) {
    fw::EditModel e;
    e.ReplaceSel("12\r\n3", true);
    EXPECT_EQ(e.GetText(), "123"); // a single-line edit takes no line breaks
    e.SetNumber(true);
    EXPECT_FALSE(e.ReplaceSel("4a", true));
    EXPECT_TRUE(e.ReplaceSel("4", true));
    e.SetReadOnly(true);
    EXPECT_FALSE(e.ReplaceSel("5", true));
    EXPECT_FALSE(e.Backspace());
    EXPECT_EQ(e.GetText(), "1234");
    EXPECT_TRUE(e.SetText("program sets it")); // the program still may
}

TEST(EditModel, LinesOfAMultiLineEdit) {
    fw::EditModel e;
    e.SetMultiLine(true);
    e.SetText("one\r\ntwo\r\n");
    EXPECT_EQ(e.GetLineCount(), 3);
    EXPECT_EQ(e.LineIndex(1), 5);
    EXPECT_EQ(e.LineIndex(2), 10);
    EXPECT_EQ(e.LineIndex(3), -1);
    EXPECT_EQ(e.LineFromChar(6), 1);
    e.MoveTo(6, false);
    e.MoveEnd(true);
    EXPECT_EQ(e.GetSelEnd(), 8);
    e.MoveHome(false);
    EXPECT_EQ(e.GetCaret(), 5);
}

} // namespace
