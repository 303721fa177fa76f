/*
 * Searches the schematic's texts and shows the hits in a sortable list. OnInitDialog loads the
 * switches and measures the layout; Search then walks the document's objects, and AddResult
 * records each hit twice, as an entry of m_results and as a list row whose item data is that
 * entry's index. Selecting a row and sorting by column both go through this index, so m_results is
 * cleared together with the rows and never reordered. The entries hold plain object pointers,
 * which must stay valid while the hits are shown.
 */
#include "editor/FindDlg.h"

#include <cstring>

#include "editor/PelkView.h"
#include "editor/PelkViewEnv.h"
#include "fw/core/cp932.h"
#include "fw/core/profile.h"
#include "fw/dlg/DlgText.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/ListCtrl.h"
#include "res/EditDialogs.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "schematic/PelkPartEntry.h"

namespace {

constexpr const char* kSection = "Search";

// The switches, their check boxes and INI keys.
struct SwitchInfo {
    UINT id;
    // A pointer to member lets loading, saving and clicking handle the switches through one table.
    int CFind::*member;
    const char* key;
};
constexpr SwitchInfo kSwitches[] = {
    {IDC_FIND_COMPLETE, &CFind::m_bComplete, "Complete"},
    {IDC_FIND_PARTNUM, &CFind::m_bPartNum, "PartNum"},
    {IDC_FIND_PARTVAL, &CFind::m_bPartVal, "PartVal"},
    {IDC_FIND_LIBNAME, &CFind::m_bPartLibName, "PartLibName"},
    {IDC_FIND_TAG, &CFind::m_bTag, "Tag"},
    {IDC_FIND_LABEL, &CFind::m_bLabel, "Label"},
    {IDC_FIND_COMMENT, &CFind::m_bComment, "Comment"},
};

// Images of the list, in the order of their icons.
constexpr int kImagePart = 0, kImageTag = 1, kImageLabel = 2, kImageComment = 3;

// Column widths in dialog base units (average characters).
constexpr int kTextColumnWidth = 30;
constexpr int kNumberColumnWidth = 6;

// Case-sensitive substring search over CP932 text: a hit starts on a
// character, never on the second byte of a double-byte one.  An empty needle
// is in every text.
bool ContainsText(const std::string& text, const std::string& needle) {
    if (needle.empty()) return true;
    for (size_t i = 0; i + needle.size() <= text.size();) {
        if (text.compare(i, needle.size(), needle) == 0) return true;
        // In CP932 the second byte of ソ is 0x5C, the code of a backslash. Stepping over both bytes
        // keeps a search for a backslash from hitting inside that character.
        i += IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return false;
}

} // namespace

// The click range runs from the tag box to the whole-match box, so the ids of all switches must
// lie between these two. OnSwitch changes no switch for an id that is not in the table.
BEGIN_MESSAGE_MAP(CFind, CDialog)
ON_BN_CLICKED_RANGE(IDC_FIND_TAG, IDC_FIND_COMPLETE, OnSwitch)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_FIND_LIST, OnItemChanged)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_FIND_LIST, OnColumnClick)
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
END_MESSAGE_MAP()

CFind::CFind(CPelkView* pView) : CDialog(IDD_FIND, pView), m_pView(pView) {}

CListCtrl* CFind::List() const {
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_FIND_LIST));
}

int* CFind::Switch(UINT nID) {
    for (const SwitchInfo& s : kSwitches)
        if (s.id == nID) return &(this->*s.member);
    return nullptr;
}

BOOL CFind::OnInitDialog() {
    BOOL result = CDialog::OnInitDialog();
    // The dialog's small icon would be the program's (128); fw's captions
    // show no icon.
    CListCtrl* list = List();
    if (list) {
        m_imageList.Create(16, 16, ILC_COLOR | ILC_MASK, 4, 0);
        m_imageList.SetBkColor(RGB(255, 255, 255));
        // Add numbers the images from 0 as they come, so this order must match kImagePart to
        // kImageComment.
        for (UINT id : {IDI_FIND_PART, IDI_FIND_TAG, IDI_FIND_LABEL, IDI_FIND_COMMENT})
            if (const ProgramIconImage* icon = ProgramIcon(id)) m_imageList.Add(icon->colour);
        list->SetBkColor(RGB(255, 255, 255));
        const int unit = GetBaseUnits().cx;
        list->InsertColumn(0, fw::Utf8ToCp932("文字列").c_str(), LVCFMT_LEFT,
                           kTextColumnWidth * unit);
        list->InsertColumn(1, "X", LVCFMT_LEFT, kNumberColumnWidth * unit);
        list->InsertColumn(2, "Y", LVCFMT_LEFT, kNumberColumnWidth * unit);
        list->SetImageList(&m_imageList, LVSIL_SMALL);
    }

    const CString& ini = ThePelkViewEnv().m_strIniFile;
    for (const SwitchInfo& s : kSwitches) {
        // A key that is not in the file counts as 1. Without an INI file the members keep the
        // values they have.
        if (!ini.IsEmpty())
            this->*s.member = static_cast<int>(GetPrivateProfileInt(kSection, s.key, 1, ini));
        CheckDlgButton(static_cast<int>(s.id), this->*s.member ? BST_CHECKED : BST_UNCHECKED);
    }
    UpdateSearchButton();
    m_bFound = 0;

    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    m_sizeMin = window.Size();
    if (list) {
        CRect rc;
        list->GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_ptListOrigin = rc.TopLeft();
        // OnSize keeps these gaps. If the client is 200 high and the list ends at 190, the margin
        // is 10; at a client height of 260 a list starting at 50 becomes 260 - 10 - 50 = 200 high.
        m_nRightMargin = client.right - rc.right;
        m_nBottomMargin = client.bottom - rc.bottom;
        m_bLayoutKnown = true;
    }
    return result;
}

void CFind::UpdateSearchButton() {
    // m_bComplete is left out: it says how to compare, not which texts to search, so alone it
    // gives a search nothing to look at.
    const bool any = m_bPartNum || m_bPartVal || m_bPartLibName || m_bTag || m_bLabel || m_bComment;
    if (CWnd* button = GetDlgItem(IDOK)) button->EnableWindow(any);
}

void CFind::OnSwitch(UINT nID) {
    if (int* sw = Switch(nID)) *sw = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED;
    UpdateSearchButton();
}

void CFind::OnOK() {
    Search();
}

void CFind::OnCancel() {
    const CString& ini = ThePelkViewEnv().m_strIniFile;
    if (!ini.IsEmpty())
        for (const SwitchInfo& s : kSwitches) {
            CString v;
            v.Format("%d", this->*s.member);
            WritePrivateProfileString(kSection, s.key, v, ini);
        }
    EndDialog(IDCANCEL);
}

void CFind::AddResult(const std::string& text, CPelkObj* obj, int image) {
    CListCtrl* list = List();
    // Taken before the push, so it is the new entry's index. The third hit goes into row 0 with
    // item data 2; later inserts and sorts move the row, but the data still leads to its entry.
    const size_t index = m_results.size();
    m_results.push_back({text, obj});
    if (!list) return;
    // The newest hit goes to the top.
    list->InsertItem(0, text.c_str(), image);
    const CPoint pos = obj->GetPosition();
    CString n;
    n.Format("%d", pos.x);
    list->SetItemText(0, 1, n);
    n.Format("%d", pos.y);
    list->SetItemText(0, 2, n);
    list->SetItemData(0, static_cast<DWORD_PTR>(index));
}

void CFind::Search() {
    if (CListCtrl* list = List()) list->DeleteAllItems();
    m_results.clear();
    CString what;
    GetDlgItemText(IDC_FIND_TEXT, what);
    CPelkDoc* doc = m_pView ? m_pView->GetDocument() : nullptr;
    if (!doc) return;
    const std::string needle = what.str();
    auto matches = [&](const std::string& text) {
        // An empty search text matches only empty texts in whole-match mode, but every text in
        // substring mode.
        return m_bComplete ? text == needle : ContainsText(text, needle);
    };
    auto test = [&](const std::string& text, CPelkObj* obj, int image) {
        if (matches(text)) AddResult(text, obj, image);
    };
    // The levels run from 0 to GetUndoCount() inclusive, hence the <=.
    for (int i = 0; i <= doc->GetUndoCount(); ++i) {
        PelkObjList* level = doc->GetLevelList(i);
        if (!level) continue;
        for (CPelkObj* obj : *level) {
            if ((obj->m_nFlags & kPelkDeleted) || obj->m_nLayer != doc->m_nEditLayer) continue;
            switch (obj->GetType()) {
            case kPelkTypeLabel:
                if (m_bLabel)
                    test(static_cast<CPelkLabel*>(obj)->m_pszText.str(), obj, kImageLabel);
                break;
            case kPelkTypeTag:
                if (m_bTag) test(static_cast<CPelkTag*>(obj)->m_pszText.str(), obj, kImageTag);
                break;
            case kPelkTypeComment:
                if (m_bComment)
                    test(static_cast<CPelkComment*>(obj)->m_pszText.str(), obj, kImageComment);
                break;
            case kPelkTypePart: {
                auto* part = static_cast<CPelkPart*>(obj);
                // One part can give up to three hits, one for each matching field, all with the
                // same object and position.
                if (m_bPartNum) test(part->m_pszPartNumber.str(), obj, kImagePart);
                if (m_bPartVal) test(part->m_pszPartName.str(), obj, kImagePart);
                if (m_bPartLibName && part->m_pLibEntry)
                    test(part->m_pLibEntry->GetName(), obj, kImagePart);
                break;
            }
            default:
                break;
            }
        }
    }
}

void CFind::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (pResult) *pResult = 0;
    // The list also reports changes other than selection, and the row that loses it. Only a row
    // going from unselected to selected may scroll the view.
    if (!nm || !(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED)) return;
    const auto index = static_cast<size_t>(nm->lParam);
    if (index >= m_results.size() || !m_pView) return;
    m_ptTarget = m_results[index].obj->GetPosition();
    m_pView->JumpTo(m_ptTarget);
    m_bFound = 1;
}

int CFind::CompareResults(LPARAM a, LPARAM b, LPARAM sort) {
    const CFind* self = reinterpret_cast<const CFind*>(sort);
    const auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
    if (ia >= self->m_results.size() || ib >= self->m_results.size()) return 0;
    const Result& ra = self->m_results[ia];
    const Result& rb = self->m_results[ib];
    // The sign gives the order: x values 120 and 80 give 40, so the first row goes after the
    // second. Texts compare by byte value.
    switch (self->m_nSortColumn) {
    case 1:
        return ra.obj->GetPosition().x - rb.obj->GetPosition().x;
    case 2:
        return ra.obj->GetPosition().y - rb.obj->GetPosition().y;
    default:
        return std::strcmp(ra.text.c_str(), rb.text.c_str());
    }
}

void CFind::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (pResult) *pResult = 0;
    CListCtrl* list = List();
    if (!nm || !list) return;
    m_nSortColumn = nm->iSubItem;
    // SortItems hands the comparison the item data of two rows, not their row numbers. A second
    // click on a column sorts the same way again, without reversing.
    list->SortItems(&CFind::CompareResults, reinterpret_cast<DWORD_PTR>(this));
}

void CFind::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    // A width of 0 or less means that no initial size is stored, so the system's limits stand.
    if (!lpMMI || m_sizeMin.cx <= 0) return;
    // The width stays; the height does not go below the initial one.
    lpMMI->ptMinTrackSize.x = m_sizeMin.cx;
    lpMMI->ptMinTrackSize.y = m_sizeMin.cy;
    lpMMI->ptMaxTrackSize.x = m_sizeMin.cx;
}

void CFind::OnSize(UINT, int cx, int cy) {
    CListCtrl* list = List();
    if (!list || !m_bLayoutKnown) return;
    list->MoveWindow(m_ptListOrigin.x, m_ptListOrigin.y,
                     std::max(0, cx - m_nRightMargin - static_cast<int>(m_ptListOrigin.x)),
                     std::max(0, cy - m_nBottomMargin - static_cast<int>(m_ptListOrigin.y)));
}
