// The find dialog: which texts each switch searches, the edit-layer filter,
// whole and partial matches, the order and columns of the hits, jumping to a
// hit, sorting by a column, the switches in the INI file and the resizing.
#include <map>
#include <set>

#include "DialogTestFixture.h"
#include "editor/FindDlg.h"
#include "fw/dlg/ListCtrl.h"
#include "schematic/PelkPartEntry.h"

namespace {

using editor_test::DialogViewTest;
using editor_test::Sjis;

// The library entry a part was placed from: only its name matters here.
class NamedEntry : public PelkPartEntry {
  public:
    explicit NamedEntry(std::string name) : m_name(std::move(name)) {}
    std::string GetName() const override { return m_name; }
    std::string GetRefPrefix() const override { return "U"; }
    CSize GetSize() const override { return CSize(2, 2); }
    int GetSideFlags() const override { return 0; }
    int GetPinCount() const override { return 0; }
    DWORD GetPinType(int) const override { return 0xFFFFFFFF; }

  private:
    std::string m_name;
};

class FindTest : public DialogViewTest {
  protected:
    CPelkPart* AddPart(const char* number, const char* name, NamedEntry* entry, CPoint pos,
                       int layer = 0) {
        auto* part = new CPelkPart;
        part->m_pszPartNumber = number;
        part->m_pszPartName = name;
        part->m_pLibEntry = entry;
        part->m_cx = part->m_cy = 21;
        return Add(part, pos, layer);
    }
    template <class T> T* AddText(const char* text, CPoint pos, int layer = 0) {
        auto* obj = new T;
        obj->SetText(text);
        return Add(obj, pos, layer);
    }
    // Opens the dialog, runs the script, and hands the open dialog's list to
    // look at; the dialog is then closed.
    void RunFind(std::vector<std::string> script, std::function<void(CFind&, CListCtrl&)> look) {
        script.insert(script.begin(), "idle");
        Feed({script});
        check = [&](CDialog& d) {
            auto& find = dynamic_cast<CFind&>(d);
            auto* list = dynamic_cast<CListCtrl*>(d.GetDlgItem(IDC_FIND_LIST));
            ASSERT_NE(list, nullptr);
            look(find, *list);
            fw::DlgPress(&d, "Cancel");
        };
        fw::automation::Command(ID_EDIT_FIND);
        fw::automation::RunUntilIdle();
    }
    static std::vector<std::string> Texts(CListCtrl& list, int column = 0) {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetItemCount(); ++i)
            out.push_back(list.GetItemText(i, column).str());
        return out;
    }
    // Script lines that leave only the given target boxes ticked.
    static std::vector<std::string> Only(std::set<UINT> on, bool complete = false) {
        std::vector<std::string> lines;
        for (UINT id : {IDC_FIND_PARTNUM, IDC_FIND_PARTVAL, IDC_FIND_LIBNAME, IDC_FIND_TAG,
                        IDC_FIND_LABEL, IDC_FIND_COMMENT})
            lines.push_back("dlg-check " + std::to_string(id) + (on.count(id) ? " 1" : " 0"));
        lines.push_back(std::string("dlg-check 1042 ") + (complete ? "1" : "0"));
        return lines;
    }
    static std::vector<std::string> With(std::vector<std::string> a,
                                         const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    NamedEntry adderLib{"ADD2"};
};

// With whole match off an empty string lists every text of the kinds
// switched on, and only those.
TEST_F(FindTest, EachTargetSwitchSearchesItsOwnTexts) {
    AddPart("U1", "ADDER", &adderLib, {100, 100});
    AddText<CPelkTag>("T1", {200, 100});
    AddText<CPelkLabel>("L1", {300, 100});
    AddText<CPelkComment>("C1", {400, 100});
    Add(new CPelkJunc, {10, 10}); // not searched
    struct Case {
        UINT id;
        std::string text;
        int image;
    };
    for (const Case& c : {Case{IDC_FIND_PARTNUM, "U1", 0}, Case{IDC_FIND_PARTVAL, "ADDER", 0},
                          Case{IDC_FIND_LIBNAME, "ADD2", 0}, Case{IDC_FIND_TAG, "T1", 1},
                          Case{IDC_FIND_LABEL, "L1", 2}, Case{IDC_FIND_COMMENT, "C1", 3}}) {
        RunFind(With(Only({c.id}), {"dlg-press OK"}), [&](CFind&, CListCtrl& list) {
            EXPECT_EQ(Texts(list), std::vector<std::string>{c.text}) << c.id;
            EXPECT_EQ(list.GetItemImage(0), c.image) << c.id;
        });
    }
    // All six: every text once, the part's three.
    RunFind(With(Only({IDC_FIND_PARTNUM, IDC_FIND_PARTVAL, IDC_FIND_LIBNAME, IDC_FIND_TAG,
                       IDC_FIND_LABEL, IDC_FIND_COMMENT}),
                 {"dlg-press OK"}),
            [&](CFind&, CListCtrl& list) { EXPECT_EQ(list.GetItemCount(), 6); });
}

TEST_F(FindTest, OnlyLiveObjectsOfTheEditLayerAreFound) {
    AddText<CPelkTag>("NET", {100, 100}, 1);
    AddText<CPelkTag>("NET", {200, 200}, 0)->m_nFlags |= kPelkDeleted;
    AddText<CPelkTag>("NET", {300, 300}, 2);
    const std::vector<std::string> search{"dlg-set 1035 NET", "dlg-press OK"};
    RunFind(search, [&](CFind&, CListCtrl& list) { EXPECT_EQ(list.GetItemCount(), 0); });
    doc->m_nEditLayer = 1;
    RunFind(search, [&](CFind&, CListCtrl& list) {
        ASSERT_EQ(list.GetItemCount(), 1);
        EXPECT_EQ(list.GetItemText(0, 1), CString("100"));
    });
}

// The newest hit is listed first, with the object's position in X and Y.
TEST_F(FindTest, APartMatchingThreeWaysIsListedThreeTimesNewestFirst) {
    NamedEntry lib{"ABLIB"};
    AddPart("AB1", "ABX", &lib, {120, 80});
    RunFind({"dlg-check 1042 0", "dlg-set 1035 AB", "dlg-press OK"},
            [&](CFind& find, CListCtrl& list) {
                EXPECT_EQ(Texts(list), (std::vector<std::string>{"ABLIB", "ABX", "AB1"}));
                EXPECT_EQ(Texts(list, 1), (std::vector<std::string>{"120", "120", "120"}));
                EXPECT_EQ(Texts(list, 2), (std::vector<std::string>{"80", "80", "80"}));
                EXPECT_EQ(find.Results().size(), 3u);
            });
}

TEST_F(FindTest, WholeMatchComparesWholeTextsAndBothAreCaseSensitive) {
    AddText<CPelkLabel>("CLK", {100, 100});
    AddText<CPelkLabel>("CLK2", {200, 100});
    AddText<CPelkLabel>("clk", {300, 100});
    struct Case {
        const char* what;
        bool complete;
        std::set<std::string> found;
    };
    for (const Case& c : {Case{"CLK", true, {"CLK"}}, Case{"CLK", false, {"CLK", "CLK2"}},
                          Case{"LK", true, {}}, Case{"lk", false, {"clk"}}}) {
        RunFind(With(Only({IDC_FIND_LABEL}, c.complete),
                     {std::string("dlg-set 1035 ") + c.what, "dlg-press OK"}),
                [&](CFind&, CListCtrl& list) {
                    std::vector<std::string> t = Texts(list);
                    EXPECT_EQ(std::set<std::string>(t.begin(), t.end()), c.found) << c.what;
                });
    }
}

// A double-byte character's second byte is no hit for a one-byte string.
TEST_F(FindTest, PartialMatchesStartOnWholeCharacters) {
    AddText<CPelkComment>("\x83\x40", {100, 100}); // "ァ": its second byte is '@'
    AddText<CPelkComment>("a@b", {200, 100});
    RunFind(
        With(Only({IDC_FIND_COMMENT}), {"dlg-set 1035 @", "dlg-press OK"}),
        [&](CFind&, CListCtrl& list) { EXPECT_EQ(Texts(list), std::vector<std::string>{"a@b"}); });
    // The whole character is found (set as the bytes the edit holds).
    RunFind(Only({IDC_FIND_COMMENT}), [&](CFind& find, CListCtrl& list) {
        fw::DlgSetText(&find, "1035", "\x83\x40");
        fw::DlgPress(&find, "OK");
        EXPECT_EQ(Texts(list), std::vector<std::string>{"\x83\x40"});
    });
}

TEST_F(FindTest, TheSearchButtonNeedsOneTargetSwitch) {
    RunFind(Only({}, true), [&](CFind& find, CListCtrl&) {
        EXPECT_FALSE(find.GetDlgItem(IDOK)->IsWindowEnabled());
        fw::DlgCheck(&find, "1038", true);
        EXPECT_TRUE(find.GetDlgItem(IDOK)->IsWindowEnabled());
    });
}

// The switches come from "Search" and go back there only when the dialog
// closes.
TEST_F(FindTest, SwitchesAreReadOnOpenAndSavedOnlyOnClose) {
    WritePrivateProfileString("Search", "Label", "0", ini.c_str());
    bool labelTicked = true;
    CString tagWhileOpen;
    RunFind({"dlg-check 1036 0", "dlg-check 1042 0"}, [&](CFind& find, CListCtrl&) {
        labelTicked = find.IsDlgButtonChecked(IDC_FIND_LABEL) == BST_CHECKED;
        tagWhileOpen = Ini("Search", "Tag");
    });
    EXPECT_FALSE(labelTicked);
    EXPECT_EQ(tagWhileOpen, CString("<none>"));
    const std::map<std::string, std::string> expected{
        {"Complete", "0"}, {"PartNum", "1"}, {"PartVal", "1"}, {"PartLibName", "1"},
        {"Tag", "0"},      {"Label", "0"},   {"Comment", "1"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Ini("Search", key.c_str()), CString(value.c_str())) << key;
}

// Selecting a hit scrolls the view to it; after the dialog closes the
// pointer goes to the last hit selected.
TEST_F(FindTest, SelectingAHitJumpsThereAndClosingMovesThePointer) {
    doc->SetSheetSize(4); // 3000 x 2000
    doc->UpdateAllViews(nullptr);
    AddText<CPelkTag>("A", {2500, 1500});
    AddText<CPelkTag>("B", {900, 700});
    RunFind({"dlg-check 1042 0", "dlg-press OK", "dlg-select 1043 A", "dlg-select 1043 B"},
            [&](CFind& find, CListCtrl&) {
                EXPECT_EQ(find.m_bFound, 1);
                EXPECT_EQ(find.m_ptTarget, CPoint(900, 700));
            });
    EXPECT_EQ(view->m_ptCursor, CPoint(900, 700));
    CRect rc;
    view->GetClientRect(&rc);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(900 - rc.Width() / 2, 700 - rc.Height() / 2));
    POINT p{};
    GetCursorPos(&p);
    view->ScreenToClient(&p);
    EXPECT_EQ(CPoint(p.x, p.y) + view->GetScrollPosition(), CPoint(900, 700));

    // A search without a selection leaves the pointer where it is.
    SetCursorPos(10, 10);
    RunFind({"dlg-press OK"}, [](CFind& find, CListCtrl&) { EXPECT_EQ(find.m_bFound, 0); });
    POINT after{};
    GetCursorPos(&after);
    EXPECT_EQ(CPoint(after.x, after.y), CPoint(10, 10));
}

// A header click sorts ascending by that column; texts byte by byte (upper
// case first), positions as numbers.
TEST_F(FindTest, HeaderClicksSortByTextOrPosition) {
    AddText<CPelkLabel>("b", {300, 20});
    AddText<CPelkLabel>("C", {1000, 30});
    AddText<CPelkLabel>("a", {20, 10});
    RunFind({"dlg-check 1042 0", "dlg-press OK"}, [&](CFind&, CListCtrl& list) {
        auto clickHeader = [&](int column) {
            int x = 2;
            for (int c = 0; c < column; ++c)
                x += list.GetColumnWidth(c);
            list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(x + 1, 3));
            list.SendMessage(WM_LBUTTONUP, 0, MAKELONG(x + 1, 3));
        };
        EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "C", "b"}));
        clickHeader(0);
        EXPECT_EQ(Texts(list), (std::vector<std::string>{"C", "a", "b"}));
        clickHeader(1);
        EXPECT_EQ(Texts(list, 1), (std::vector<std::string>{"20", "300", "1000"}));
        clickHeader(2);
        EXPECT_EQ(Texts(list, 2), (std::vector<std::string>{"10", "20", "30"}));
        clickHeader(2);
        EXPECT_EQ(Texts(list, 2), (std::vector<std::string>{"10", "20", "30"}));
    });
}

// The width stays as it was; the height may grow, and the list grows with
// it keeping its margins.
TEST_F(FindTest, ResizingKeepsTheWidthAndStretchesTheList) {
    RunFind({}, [&](CFind& find, CListCtrl& list) {
        CRect window, client, before;
        find.GetWindowRect(&window);
        find.GetClientRect(&client);
        list.GetWindowRect(&before);
        find.ScreenToClient(&before);
        MINMAXINFO mmi{};
        mmi.ptMaxTrackSize = {5000, 5000};
        find.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        EXPECT_EQ(CPoint(mmi.ptMinTrackSize), CPoint(window.Width(), window.Height()));
        EXPECT_EQ(mmi.ptMaxTrackSize.x, window.Width());
        EXPECT_EQ(mmi.ptMaxTrackSize.y, 5000);

        find.MoveWindow(window.left, window.top, window.Width(), window.Height() + 100);
        CRect after;
        list.GetWindowRect(&after);
        find.ScreenToClient(&after);
        EXPECT_EQ(after, CRect(before.left, before.top, before.right, before.bottom + 100));
    });
}

} // namespace
