// The free sheet size dialog with the user's saved sizes, and the modeless
// layer dialog that hands every change to its view through WM_USER+10.
#include "DialogTestFixture.h"
#include "editor/SheetDialogs.h"
#include "fw/dlg/ListBox.h"

namespace {

using editor_test::DialogViewTest;

using FreeSizeTest = DialogViewTest;

std::vector<std::string> ListTexts(CDialog& d) {
    std::vector<std::string> out;
    auto* list = dynamic_cast<CListBox*>(d.GetDlgItem(IDC_SIZE_LIST));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString s;
        list->GetText(i, s);
        out.push_back(s.str());
    }
    return out;
}

// 4000 x 3000 is taken although the hint says 3000 and 2000; the size
// becomes the document's free size and goes to [Option].
TEST_F(FreeSizeTest, TheLargestSizeIsAcceptedAndBecomesTheFreeSheetSize) {
    CString shownX, shownY;
    inspect = [&](CDialog& d) {
        d.GetDlgItemText(IDC_SIZE_X, shownX);
        d.GetDlgItemText(IDC_SIZE_Y, shownY);
    };
    Feed({{"dlg-set 1034 4000", "dlg-set 1035 3000", "dlg-press OK"}});
    fw::automation::Command(ID_SHEET_SIZE_FREE);
    EXPECT_EQ(shownX, CString("1000"));
    EXPECT_EQ(shownY, CString("750"));
    EXPECT_EQ(doc->m_nSheetSize, 255);
    EXPECT_EQ(doc->m_sizeSheet, CSize(4000, 3000));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Ini("Option", "SheetSize"), CString("255"));
    EXPECT_EQ(Ini("Option", "SheetSizeX"), CString("4000"));
    EXPECT_EQ(Ini("Option", "SheetSizeY"), CString("3000"));

    // Another free size is taken while the sheet already has a free size.
    inspect = nullptr;
    Feed({{"dlg-set 1034 640", "dlg-set 1035 400", "dlg-press OK"}});
    fw::automation::Command(ID_SHEET_SIZE_FREE);
    EXPECT_EQ(doc->m_sizeSheet, CSize(640, 400));
    EXPECT_EQ(Ini("Option", "SheetSizeX"), CString("640"));
}

TEST_F(FreeSizeTest, SizesOutOfRangeAreRefusedAndTheDialogStaysOpen) {
    for (const char* size : {"639 400", "640 3001", "4001 400", "640 399"}) {
        std::string w(size, std::strchr(size, ' ')), h(std::strchr(size, ' ') + 1);
        Feed({{"dlg-set 1034 " + w, "dlg-set 1035 " + h, "dlg-press OK",
               "expect-box 図面ｻｲｽﾞの設定が有効範囲外です", "dlg-press Cancel"}});
        fw::automation::Command(ID_SHEET_SIZE_FREE);
        EXPECT_EQ(doc->m_nSheetSize, 1) << size;
        EXPECT_EQ(doc->m_sizeSheet, CSize(1000, 750)) << size;
    }
    EXPECT_FALSE(doc->IsModified());
}

// Only valid "%dx%d" texts with a lower-case x are listed; choosing one
// fills the edits.
TEST_F(FreeSizeTest, SavedSizesNeedALowerCaseXAndSizesInRange) {
    const char* saved[] = {"800x600", "900X700", "5000x600", "x500", "700x", "1200x900abc", ""};
    for (int i = 0; i < 7; ++i)
        WritePrivateProfileString("MyStdSheetSize", ("Size" + std::to_string(i)).c_str(), saved[i],
                                  ini.c_str());
    std::vector<std::string> listed;
    Feed({{"dlg-select 1048 800x600", "dlg-press OK"}});
    inspect = [&](CDialog& d) { listed = ListTexts(d); };
    CSetFreeSize dlg(view);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(listed, (std::vector<std::string>{"1200x900abc", "800x600"}));
    EXPECT_EQ(dlg.m_nWidth, 800);
    EXPECT_EQ(dlg.m_nHeight, 600);
}

// Ten saved sizes disable Add; deleting one enables it again and rewrites
// all ten keys, the last one empty.  A size already listed is not added.
TEST_F(FreeSizeTest, TenSavedSizesDisableAddAndDeleteRewritesEveryKey) {
    for (int i = 0; i < 10; ++i)
        WritePrivateProfileString("MyStdSheetSize", ("Size" + std::to_string(i)).c_str(),
                                  (std::to_string(1000 + i) + "x700").c_str(), ini.c_str());
    bool addAtOpen = true, deleteAtOpen = true, addAfterDelete = false;
    size_t countAfterDuplicate = 0;
    inspect = [&](CDialog& d) {
        addAtOpen = d.GetDlgItem(IDC_SIZE_ADD)->IsWindowEnabled();
        deleteAtOpen = d.GetDlgItem(IDC_SIZE_DELETE)->IsWindowEnabled();
    };
    Feed({{"dlg-select 1048 1003x700", "dlg-press 1050"}});
    check = [&](CDialog& d) {
        addAfterDelete = d.GetDlgItem(IDC_SIZE_ADD)->IsWindowEnabled();
        fw::DlgSetText(&d, "1034", "1009");
        fw::DlgSetText(&d, "1035", "700");
        fw::DlgPress(&d, "1049");
        countAfterDuplicate = ListTexts(d).size();
        fw::DlgPress(&d, "Cancel");
    };
    CSetFreeSize dlg(view);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(addAtOpen);
    EXPECT_FALSE(deleteAtOpen) << "nothing is selected yet";
    EXPECT_TRUE(addAfterDelete);
    EXPECT_EQ(countAfterDuplicate, 9u);
    // After the delete: nine entries and an empty tenth; adding a listed
    // size (1009x700) changed nothing.
    for (int i = 0, v = 1000; i < 9; ++i, ++v) {
        if (v == 1003) ++v;
        EXPECT_EQ(Ini("MyStdSheetSize", ("Size" + std::to_string(i)).c_str()),
                  CString((std::to_string(v) + "x700").c_str()))
            << i;
    }
    EXPECT_EQ(Ini("MyStdSheetSize", "Size9"), CString(""));
}

TEST_F(FreeSizeTest, AddListsANewSizeSelectedAndSavesTheList) {
    bool deleteEnabled = false;
    std::vector<std::string> listed;
    Feed({{"dlg-set 1034 2400", "dlg-set 1035 1800", "dlg-press 1049", "dlg-set 1034 700",
           "dlg-set 1035 3001", "dlg-press 1049", "expect-box 図面ｻｲｽﾞの設定が有効範囲外です"}});
    check = [&](CDialog& d) {
        listed = ListTexts(d);
        deleteEnabled = d.GetDlgItem(IDC_SIZE_DELETE)->IsWindowEnabled();
        fw::DlgPress(&d, "Cancel");
    };
    CSetFreeSize dlg(view);
    dlg.DoModal();
    EXPECT_EQ(listed, std::vector<std::string>{"2400x1800"});
    EXPECT_TRUE(deleteEnabled) << "the added size is selected";
    EXPECT_EQ(Ini("MyStdSheetSize", "Size0"), CString("2400x1800"));
    EXPECT_EQ(Ini("MyStdSheetSize", "Size1"), CString(""));
}

// --- the layer dialog ------------------------------------------------------------------

class LayerTest : public DialogViewTest {
  protected:
    CSetLayer& Dialog() { return *view->m_pLayerDialog; }
    void Open() {
        fw::automation::Command(ID_SETTINGS_LAYER);
        fw::automation::RunUntilIdle();
        ASSERT_NE(view->m_pLayerDialog->m_hWnd, nullptr);
    }
    // A click on a box: the dialog's code decides its state.
    void Click(UINT id) {
        EXPECT_EQ(fw::DlgPress(&Dialog(), std::to_string(id)), "");
        fw::automation::RunUntilIdle();
    }
    bool Ticked(UINT id) {
        return Dialog().IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
    }
};

TEST_F(LayerTest, TheEditLayersBoxCannotBeClearedOthersToggle) {
    Open();
    CString title;
    Dialog().GetWindowText(title);
    EXPECT_EQ(title, editor_test::Sjis("ﾚｲﾔｰの設定"));
    Click(IDC_LAYER_SHOW0); // the edit layer
    EXPECT_TRUE(Ticked(IDC_LAYER_SHOW0));
    Click(IDC_LAYER_SHOW0 + 5);
    EXPECT_FALSE(Ticked(IDC_LAYER_SHOW0 + 5));
    EXPECT_EQ(doc->m_wVisibleLayers, 0xDF);
    Click(IDC_LAYER_SHOW0 + 5);
    EXPECT_TRUE(Ticked(IDC_LAYER_SHOW0 + 5));
    EXPECT_EQ(doc->m_wVisibleLayers, 0xFF);
}

// Choosing a hidden layer for editing shows it; the document follows every
// change and the highlight switch goes to [Option].
TEST_F(LayerTest, ChangesReachTheDocumentThroughTheViewsMessage) {
    doc->m_wVisibleLayers = 0x03;
    Open();
    Click(IDC_LAYER_EDIT0 + 3);
    EXPECT_TRUE(Ticked(IDC_LAYER_SHOW0 + 3));
    EXPECT_TRUE(Ticked(IDC_LAYER_EDIT0 + 3));
    EXPECT_FALSE(Ticked(IDC_LAYER_EDIT0));
    EXPECT_EQ(doc->m_nEditLayer, 3);
    EXPECT_EQ(doc->m_wVisibleLayers, 0x0B);
    Click(IDC_LAYER_HIGHLIGHT);
    EXPECT_TRUE(Ticked(IDC_LAYER_HIGHLIGHT));
    EXPECT_EQ(doc->m_bHighlightEditLayer, 1);
    EXPECT_EQ(Ini("Option", "HighLightEditLayer"), CString("1"));
    Click(IDC_LAYER_HIGHLIGHT);
    EXPECT_EQ(doc->m_bHighlightEditLayer, 0);
    EXPECT_EQ(Ini("Option", "HighLightEditLayer"), CString("0"));

    // Enter does nothing; the close button closes through the view.
    Dialog().SendMessage(WM_COMMAND, IDOK, 0);
    fw::automation::RunUntilIdle();
    EXPECT_NE(Dialog().m_hWnd, nullptr);
    EXPECT_EQ(fw::DlgPress(&Dialog(), "Cancel"), "");
    fw::automation::RunUntilIdle();
    EXPECT_EQ(Dialog().m_hWnd, nullptr);
    EXPECT_EQ(doc->m_nEditLayer, 3);

    // Opened again, it shows the document's state, with the controls of
    // its new window only.
    Open();
    EXPECT_TRUE(Ticked(IDC_LAYER_EDIT0 + 3));
    EXPECT_FALSE(Ticked(IDC_LAYER_SHOW0 + 2));
    const DlgTemplate* t = fw::FindDialogTemplate(IDD_SETLAYER);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Dialog().GetControls().size(), t->items.size());
    for (CWnd* c : Dialog().GetControls())
        EXPECT_TRUE(CWnd::IsWindow(c));
}

TEST_F(LayerTest, AllLayersHiddenOpenAsAllShownAndAHiddenEditLayerMovesToAShownOne) {
    doc->m_wVisibleLayers = 0;
    Open();
    for (UINT n = 0; n < 8; ++n)
        EXPECT_TRUE(Ticked(IDC_LAYER_SHOW0 + n)) << n;
    EXPECT_EQ(fw::DlgPress(&Dialog(), "Cancel"), "");
    fw::automation::RunUntilIdle();
    EXPECT_EQ(doc->m_wVisibleLayers, 0xFF);

    doc->m_wVisibleLayers = 0x30;
    doc->m_nEditLayer = 1;
    Open();
    EXPECT_TRUE(Ticked(IDC_LAYER_EDIT0 + 4));
    EXPECT_FALSE(Ticked(IDC_LAYER_EDIT0 + 1));
}

// A change finishes a floating edit first; deactivating the view closes the
// dialog's window.
TEST_F(LayerTest, AChangeFinishesAPendingEditAndDeactivationCloses) {
    auto* tag = new CPelkTag;
    tag->SetText("T");
    tag->SetPosition(CPoint(200, 200));
    ASSERT_TRUE(doc->AddNewObject(tag));
    ASSERT_NE(doc->m_nEditState, 0);
    Open();
    Click(IDC_LAYER_SHOW0 + 7);
    EXPECT_EQ(doc->m_nEditState, 0);
    EXPECT_EQ(doc->m_wVisibleLayers, 0x7F);
    view->OnActivateView(FALSE, nullptr, view);
    EXPECT_EQ(Dialog().m_hWnd, nullptr);
}

TEST(LayerBitTest, LayersAboveSevenCountAsLayerZero) {
    EXPECT_EQ(LayerBit(0), 1);
    EXPECT_EQ(LayerBit(7), 0x80);
    EXPECT_EQ(LayerBit(8), 1);
    EXPECT_EQ(LayerBit(-1), 1);
}

} // namespace
