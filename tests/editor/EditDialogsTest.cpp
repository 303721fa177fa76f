// The editing dialogs: attribute dialogs of comments, labels and tags on
// their own and from the tools, their text limits, the jump dialog, the
// paste-type choice and the code generator's language choice, driven by
// dialog scripts.
#include <cstring>

#include "DialogTestFixture.h"
#include "editor/EditorDialogs.h"
#include "fw/core/clipboard.h"
#include "fw/dlg/Edit.h"
#include "res/Resources.h"

namespace {

using editor_test::DialogViewTest;
using editor_test::Sjis;

using EditDialogsTest = DialogViewTest;

// A text longer than a limit is refused with the framework's prompt naming
// the limit, and the dialog stays open; at the limit it is taken.
TEST_F(EditDialogsTest, TextLimitsRefuseOneCharacterMoreWithTheLengthPrompt) {
    struct Case {
        const char* what;
        UINT edit;
        int limit;
    };
    for (const Case& c : {Case{"label", IDC_LBL_TEXT, 10}, Case{"tag", IDC_TAG_TEXT, 10},
                          Case{"comment", IDC_CMNT_TEXT, 63}}) {
        const std::string ok(static_cast<size_t>(c.limit), 'A');
        const std::string id = std::to_string(c.edit);
        Feed({{"dlg-set " + id + " " + ok + "B", "dlg-press OK",
               "expect-box " + std::to_string(c.limit) + " 文字以内で入力してください。",
               "dlg-set " + id + " " + ok, "dlg-press OK"}});
        CString result;
        int answer = 0;
        if (c.edit == IDC_LBL_TEXT) {
            CLblAtrb dlg;
            answer = dlg.DoModal();
            result = dlg.m_strText;
        } else if (c.edit == IDC_TAG_TEXT) {
            CTagAtrb dlg;
            answer = dlg.DoModal();
            result = dlg.m_strText;
        } else {
            CCmntAtrb dlg;
            answer = dlg.DoModal();
            result = dlg.m_strText;
        }
        EXPECT_EQ(answer, IDOK) << c.what;
        EXPECT_EQ(result, CString(ok.c_str())) << c.what;
    }
}

TEST_F(EditDialogsTest, DialogsCarryTheirTitles) {
    Feed({{"dlg-press Cancel"}, {"dlg-press Cancel"}, {"dlg-press Cancel"}, {"dlg-press Cancel"}});
    CLblAtrb().DoModal();
    CTagAtrb().DoModal();
    CCmntAtrb().DoModal();
    RunCodeGenDialog();
    EXPECT_EQ(opened, (std::vector<CString>{Sjis("ﾗﾍﾞﾙの設定"), Sjis("ﾀｸﾞの設定"),
                                            CString("Comment Settings"), Sjis("コード生成")}));
}

TEST_F(EditDialogsTest, EditingATagPresetsItsTextAndFrameAndCancelKeepsThem) {
    auto* tag = new CPelkTag;
    tag->SetText("IN");
    tag->SetStyle(3);
    int shownFrame = -1;
    CString shownText;
    inspect = [&](CDialog& d) {
        d.GetDlgItemText(IDC_TAG_TEXT, shownText);
        shownFrame = d.GetCheckedRadioButton(IDC_TAG_FRAME0, IDC_TAG_FRAME3);
    };
    Feed({{"dlg-set 1006 CLK", "dlg-check 1009 1", "dlg-press Cancel"},
          {"dlg-set 1006 CLK", "dlg-check 1009 1", "dlg-press OK"}});
    EXPECT_EQ(EditTagAttributes(*tag), 0);
    EXPECT_EQ(shownText, CString("IN"));
    EXPECT_EQ(shownFrame, static_cast<int>(IDC_TAG_FRAME3));
    EXPECT_EQ(tag->m_pszText, CString("IN"));
    EXPECT_EQ(tag->m_nStyle, 3);
    EXPECT_EQ(EditTagAttributes(*tag), 1);
    EXPECT_EQ(tag->m_pszText, CString("CLK"));
    EXPECT_EQ(tag->m_nStyle, 1);
    delete tag;
}

TEST_F(EditDialogsTest, EditingACommentKeepsItsFontChoiceAndLabelsTakeTheText) {
    CPelkComment builtIn, font;
    builtIn.SetText("old");
    builtIn.SetStyle(0);
    font.SetText("old");
    font.SetStyle(1);
    std::vector<UINT> boxShown;
    inspect = [&](CDialog& d) {
        if (CWnd* box = d.GetDlgItem(IDC_CMNT_FONT)) {
            boxShown.push_back(box->IsWindowVisible() ? 1u : 0u);
            boxShown.push_back(d.IsDlgButtonChecked(IDC_CMNT_FONT));
        }
    };
    Feed({{"dlg-set 1012 new text", "dlg-press OK"},
          {"dlg-set 1012 new text", "dlg-press OK"},
          {"dlg-set 1014 N1", "dlg-press OK"}});
    EXPECT_EQ(EditCommentAttributes(builtIn), 1);
    EXPECT_EQ(EditCommentAttributes(font), 1);
    EXPECT_EQ(builtIn.m_pszText, CString("new text"));
    EXPECT_EQ(builtIn.m_nStyle, 0);
    EXPECT_EQ(font.m_nStyle, 1);
    // The box is never visible; it is ticked only for the built-in font.
    EXPECT_EQ(boxShown, (std::vector<UINT>{0, 1, 0, 0}));
    CPelkLabel label;
    label.SetText("N0");
    EXPECT_EQ(EditLabelAttributes(label), 1);
    EXPECT_EQ(label.m_pszText, CString("N1"));
}

// The tools place what their dialogs return: a tag with the chosen frame, a
// comment in the comment font; cancelling returns to the Selector.
TEST_F(EditDialogsTest, ToolDialogsPlaceTheirObjectsAndCancelReturnsToTheSelector) {
    auto place = [&](UINT tool, CPoint at) {
        fw::automation::Command(tool);
        fw::automation::Click(view, at);
        fw::automation::RunUntilIdle();
    };
    int startFrame = -1;
    inspect = [&](CDialog& d) {
        if (d.GetDlgItem(IDC_TAG_FRAME0))
            startFrame = d.GetCheckedRadioButton(IDC_TAG_FRAME0, IDC_TAG_FRAME3);
    };
    Feed({{"dlg-set 1006 IN", "dlg-check 1010 1", "dlg-press OK"}});
    place(ID_TOOL_TAG, CPoint(300, 300));
    EXPECT_EQ(startFrame, static_cast<int>(IDC_TAG_FRAME0)) << "a new tag starts as a rectangle";
    ASSERT_EQ(doc->GetFloatingList().size(), 1u);
    auto* tag = dynamic_cast<CPelkTag*>(doc->GetFloatingList().front());
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->m_pszText, CString("IN"));
    EXPECT_EQ(tag->m_nStyle, 2);

    Feed({{"dlg-set 1012 see notes.txt", "dlg-press OK"}});
    place(ID_TOOL_COMMENT, CPoint(500, 400)); // ends the tag's edit first
    ASSERT_EQ(doc->GetFloatingList().size(), 1u);
    auto* comment = dynamic_cast<CPelkComment*>(doc->GetFloatingList().front());
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->m_pszText, CString("see notes.txt"));
    EXPECT_EQ(comment->m_nStyle, 1);

    Feed({{"dlg-press Cancel"}});
    place(ID_TOOL_TAG, CPoint(600, 500));
    EXPECT_EQ(view->GetTool(), ID_TOOL_SELECTOR);
}

// Edit > Attribute on a floating label runs the label dialog through the
// objects' attribute hook; the document then holds the new text.
TEST_F(EditDialogsTest, AttributeCommandEditsTheSelectedLabelThroughItsDialog) {
    InstallEditorDialogs(ThePelkViewEnv());
    auto* label = new CPelkLabel;
    label->SetText("A");
    label->SetPosition(CPoint(200, 200));
    ASSERT_TRUE(doc->AddNewObject(label));
    CString shown;
    inspect = [&](CDialog& d) { d.GetDlgItemText(IDC_LBL_TEXT, shown); };
    Feed({{"dlg-set 1014 DATA_IN", "dlg-press OK"}});
    fw::automation::Command(ID_EDIT_ATTRIBUTE);
    SetPelkAttributeEditor(nullptr);
    EXPECT_EQ(shown, CString("A"));
    CPelkObj* now = doc->GetSelectedObject();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(static_cast<CPelkLabel*>(now)->m_pszText, CString("DATA_IN"));
    EXPECT_EQ(doc->m_rcSelection, now->GetBoundRect());
}

// Jumping to (1600, -5) on a 1000 x 750 sheet centres (1000, 0); the dialog
// stays open for another jump, and on closing the pointer goes to the last
// target.
TEST_F(EditDialogsTest, JumpClampsToTheSheetStaysOpenAndMovesThePointerOnClose) {
    ASSERT_EQ(doc->m_sizeSheet, CSize(1000, 750));
    Feed({{"dlg-set 1044 1600", "dlg-set 1045 -5", "dlg-press OK", "dlg-press Cancel"}});
    fw::automation::Command(ID_EDIT_JUMP);
    fw::automation::RunUntilIdle();
    EXPECT_EQ(view->m_ptCursor, CPoint(1000, 0));
    CRect rc;
    view->GetClientRect(&rc);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(1000 - rc.Width(), 0));
    POINT p{};
    GetCursorPos(&p);
    view->ScreenToClient(&p);
    EXPECT_EQ(CPoint(p.x, p.y) + view->GetScrollPosition(), CPoint(1000, 0));

    // Closing without a jump leaves the pointer where it is.
    SetCursorPos(p.x + 5, p.y + 5);
    Feed({{"dlg-set 1044 100", "dlg-press Cancel"}});
    fw::automation::Command(ID_EDIT_JUMP);
    POINT after{};
    GetCursorPos(&after);
    EXPECT_EQ(CPoint(after.x, after.y), CPoint(p.x + 5, p.y + 5));
}

TEST_F(EditDialogsTest, JumpEditsTakeFourCharacters) {
    int limits[2] = {0, 0};
    inspect = [&](CDialog& d) {
        for (int i = 0; i < 2; ++i)
            if (auto* e = dynamic_cast<CEdit*>(d.GetDlgItem(static_cast<int>(IDC_JUMP_X) + i)))
                limits[i] = static_cast<int>(e->GetLimitText());
    };
    Feed({{"dlg-press Cancel"}});
    CJumpDlg dlg(view);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(limits[0], 4);
    EXPECT_EQ(limits[1], 4);
    EXPECT_EQ(dlg.m_bJumped, 0);
}

TEST_F(EditDialogsTest, PasteTypeStartsAtItsPresetAndClicksChooseAtOnce) {
    struct Case {
        int preset;
        UINT shown;
        const char* click;
        int chosen;
    };
    // A preset other than 4, 5 or 6 is a comment; nullptr: OK without a click.
    for (const Case& c :
         {Case{3, IDC_PASTE_COMMENT, nullptr, 6}, Case{3, IDC_PASTE_COMMENT, "1045", 5},
          Case{4, IDC_PASTE_LABEL, "1047", 6}, Case{5, IDC_PASTE_TAG, "1046", 4},
          Case{5, IDC_PASTE_TAG, nullptr, 5}}) {
        int shown = 0;
        inspect = [&](CDialog& d) {
            shown = d.GetCheckedRadioButton(IDC_PASTE_TAG, IDC_PASTE_COMMENT);
        };
        if (c.click)
            Feed({{std::string("dlg-check ") + c.click + " 1", "dlg-press OK"}});
        else
            Feed({{"dlg-press OK"}});
        CPTType dlg(view);
        dlg.m_nType = c.preset;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(shown, static_cast<int>(c.shown)) << c.preset;
        EXPECT_EQ(dlg.m_nType, c.chosen) << c.preset;
    }
}

// A plain-text paste asks what the text becomes, and the choice holds for
// the next paste; cancelling pastes nothing.
TEST_F(EditDialogsTest, PastingTextAsksForItsTypeThroughTheDialog) {
    ASSERT_TRUE(OpenClipboard());
    EmptyClipboard();
    const char text[] = "CLK";
    HGLOBAL h = GlobalAlloc(GHND, sizeof text);
    std::memcpy(GlobalLock(h), text, sizeof text);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();

    Feed({{"dlg-press Cancel"}});
    fw::automation::Command(ID_EDIT_PASTE);
    EXPECT_EQ(doc->m_nEditState, 0);
    EXPECT_EQ(view->m_nPasteTextType, 6);

    Feed({{"dlg-check 1046 1", "dlg-press OK"}});
    fw::automation::Command(ID_EDIT_PASTE);
    EXPECT_EQ(view->m_nPasteTextType, 4);
    ASSERT_EQ(doc->GetFloatingList().size(), 1u);
    EXPECT_EQ(doc->GetFloatingList().front()->GetType(), kPelkTypeLabel);

    if (OpenClipboard()) {
        EmptyClipboard();
        CloseClipboard();
    }
}

TEST_F(EditDialogsTest, CodeGeneratorOffersCAndVhdl) {
    Feed({{"dlg-press OK"}, {"dlg-check 1090 1", "dlg-press OK"}});
    CCodeGen first;
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_nLanguage, 0);
    CCodeGen second;
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.m_nLanguage, 1);
}

// The frame pictures follow the tag's shapes: the left and right ends are
// square (a drawn corner) or pointed (a drawn tip on the centre line and no
// corner).
TEST(TagFrameIcons, EachPictureHasTheEndsOfItsFrameType) {
    struct Case {
        UINT icon;
        bool leftPointed, rightPointed;
    };
    for (const Case& c : {Case{IDI_TAG_RECT, false, false}, Case{IDI_TAG_LEFT, true, false},
                          Case{IDI_TAG_RIGHT, false, true}, Case{IDI_TAG_BOTH, true, true}}) {
        const ProgramIconImage* icon = ProgramIcon(c.icon);
        ASSERT_NE(icon, nullptr) << c.icon;
        const fw::Surface& m = icon->mask;
        EXPECT_EQ(m.Get(2, 16), 1u) << c.icon;  // the left end on the centre line
        EXPECT_EQ(m.Get(29, 16), 1u) << c.icon; // the right end
        EXPECT_EQ(m.Get(2, 9) != 0, !c.leftPointed) << c.icon;
        EXPECT_EQ(m.Get(29, 9) != 0, !c.rightPointed) << c.icon;
    }
    for (UINT id : {IDI_FIND_PART, IDI_FIND_TAG, IDI_FIND_LABEL, IDI_FIND_COMMENT}) {
        const ProgramIconImage* icon = ProgramIcon(id);
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->colour.Width(), 16) << id;
        EXPECT_EQ(icon->colour.Height(), 16) << id;
    }
}

} // namespace
