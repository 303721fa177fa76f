/*
 * Builds the font and print dialogs from templates made in code and moves their settings into and
 * out of the controls. Each constructor fills m_template, OnInitDialog loads the controls from the
 * current settings, and OnOK reads them back and ends the dialog. In the font dialog, Chosen turns
 * the combo boxes into a LOGFONT for both the sample and the result. Style and size selections
 * serve as indexes into kStyles and kSizes, so those boxes must be filled in table order. The
 * print dialog checks its numbers in OnOK and stays open when one is refused.
 */
#include "fw/dlg/CommonDialogs.h"

#include <algorithm>
#include <cstring>

#include "fw/core/cp932.h"
#include "fw/dlg/Buttons.h"
#include "fw/dlg/DDXValues.h"
#include "fw/dlg/DlgText.h"
#include "fw/dlg/Edit.h"
#include "fw/dlg/ListBox.h"
#include "fw/dlg/MessageBox.h"
#include "fw/dlg/RangeControls.h"

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {

const DWORD kVis = WS_VISIBLE;

// Built on first use, so a lister can be set at any point of start-up.
std::function<std::vector<std::string>()>& FaceLister() {
    static std::function<std::vector<std::string>()> f;
    return f;
}

// Style choices of the font dialog: weight and italic.
struct FontStyle {
    const char* name; // UTF-8
    LONG weight;
    BYTE italic;
};
// The order matters: OnInitDialog computes the index as 2 for bold plus 1 for italic, and Chosen
// reads the table by the selected index. Bold italic is 2 + 1 = 3.
const FontStyle kStyles[] = {{"標準", FW_NORMAL, 0},
                             {"斜体", FW_NORMAL, 1},
                             {"太字", FW_BOLD, 0},
                             {"太字 斜体", FW_BOLD, 1}};
// Sizes in points. The position in the size box is the index here, and on a tie the search for the
// nearest size takes the earlier entry.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

constexpr UINT kIdFace = 1136, kIdStyle = 1137, kIdSize = 1138;
// CheckRadioButton works on a range of ids, so portrait and landscape are neighbours.
constexpr UINT kIdPrinter = 1139, kIdPortrait = 1056, kIdLandscape = 1057, kIdCopies = 1154,
               kIdCopiesSpin = 1155;
// The added 100 keeps kIdAll (1156) apart from kIdPortrait (1056). CheckRadioButton covers 1156 to
// 1158, so 1157 must not go to an unrelated control.
constexpr UINT kIdAll = 1056 + 100, kIdRange = 1058 + 100, kIdFrom = 1152, kIdTo = 1153,
               kIdToFile = 1040;

} // namespace

void SetFontFaceLister(std::function<std::vector<std::string>()> lister) {
    FaceLister() = std::move(lister);
}

std::vector<std::string> ListFontFaces() {
    // An installed lister replaces the built-in names entirely, even when it returns none. Its
    // names reach the combo box unconverted, so they need to be in code page 932 like those below.
    if (FaceLister()) return FaceLister()();
    return {"Arial",
            "Courier New",
            "Times New Roman",
            fw::Utf8ToCp932("ＭＳ ゴシック"),
            fw::Utf8ToCp932("ＭＳ 明朝"),
            fw::Utf8ToCp932("ＭＳ Ｐゴシック")};
}

// ---------------------------------------------------------------------------
// CFontDialog

CFontDialog::CFontDialog(LOGFONT* lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd)
    : CDialog(0, pParentWnd) {
    m_cf.Flags = dwFlags;
    // The caller's LOGFONT is kept by pointer and OnOK writes through it, so it must outlive the
    // dialog. Until then the work is done on the copy in m_lf.
    m_cf.lpLogFont = lplfInitial;
    if (lplfInitial) m_lf = *lplfInitial;
    // A LOGFONT weight of 0 means no preference. It is settled as normal here.
    if (!m_lf.lfWeight) m_lf.lfWeight = FW_NORMAL;
    m_template.caption = "フォントの指定";
    m_template.font = DialogFont{9, "MS UI Gothic"};
    m_template.cx = 230;
    m_template.cy = 124;
    // Each label stands right before its combo box, because a label's access key leads to the next
    // control that takes the focus. Only the face list has CBS_SORT: sorting styles or sizes would
    // break the link between their positions and the tables.
    m_template.items = {
        {DlgCtl::Static, 0xFFFF, "フォント名(&F):", 7, 7, 100, 10, kVis, ""},
        {DlgCtl::ComboBox, kIdFace, "", 7, 18, 100, 80,
         kVis | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, ""},
        {DlgCtl::Static, 0xFFFF, "スタイル(&Y):", 112, 7, 60, 10, kVis, ""},
        {DlgCtl::ComboBox, kIdStyle, "", 112, 18, 60, 60,
         kVis | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, ""},
        {DlgCtl::Static, 0xFFFF, "サイズ(&S):", 177, 7, 46, 10, kVis, ""},
        {DlgCtl::ComboBox, kIdSize, "", 177, 18, 46, 80,
         kVis | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, ""},
        {DlgCtl::Button, 0xFFFF, "サンプル", 7, 36, 216, 46, kVis | BS_GROUPBOX, ""},
        {DlgCtl::Button, IDOK, "OK", 118, 102, 50, 15,
         kVis | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, ""},
        {DlgCtl::Button, IDCANCEL, "キャンセル", 173, 102, 50, 15,
         kVis | WS_TABSTOP | BS_PUSHBUTTON, ""},
    };
    // The template is passed by address, and as a member it lives as long as the dialog.
    SetTemplate(&m_template);
}

// The sample of the font dialog: a line of text in the font chosen so far.
class CFontDialog::Sample : public CControlWnd {
  public:
    void SetLogFont(const LOGFONT& lf) {
        // A CFont that already holds a font cannot take another, so the old one is released first.
        // This runs again on each change of selection.
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&lf);
        Invalidate();
    }
    UINT OnGetDlgCode() override { return DLGC_STATIC; }
    void Draw(CDC& dc) override {
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(r, fw::DlgColours::kFace);
        fw::DrawControlText(dc, CString(fw::Utf8ToCp932("AaBbYyZz あぁアァ亜宇")), r,
                            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                            fw::DlgColours::kText, &m_font);
    }

  private:
    CFont m_font;
};

// Defined after Sample because destroying m_sample needs the complete class.
CFontDialog::~CFontDialog() = default;

LOGFONT CFontDialog::Chosen() const {
    // Starts from m_lf, so fields without a control here, such as the character set, and boxes
    // with no selection keep their earlier values.
    LOGFONT lf = m_lf;
    auto* face = dynamic_cast<CComboBox*>(GetDlgItem(kIdFace));
    auto* style = dynamic_cast<CComboBox*>(GetDlgItem(kIdStyle));
    auto* size = dynamic_cast<CComboBox*>(GetDlgItem(kIdSize));
    if (face && face->GetCurSel() >= 0) {
        CString name;
        face->GetLBText(face->GetCurSel(), name);
        std::string n = Cp932Truncate(name.str(), LF_FACESIZE - 1);
        // copy adds no terminating zero. Clearing the array first, with the name cut to
        // LF_FACESIZE - 1 bytes, leaves one at the end.
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        n.copy(lf.lfFaceName, n.size());
    }
    if (style && style->GetCurSel() >= 0) {
        const FontStyle& st = kStyles[style->GetCurSel()];
        lf.lfWeight = st.weight;
        lf.lfItalic = st.italic;
    }
    // A negative lfHeight gives the character height in pixels, without internal leading. At 96
    // pixels an inch, 12 points are 12 * 96 / 72 = 16, so the field becomes -16.
    if (size && size->GetCurSel() >= 0)
        lf.lfHeight = -fw::MulDiv(kSizes[size->GetCurSel()], 96, 72);
    return lf;
}

BOOL CFontDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && (id == kIdFace || id == kIdStyle || id == kIdSize)) {
        // The sample does not exist until the end of OnInitDialog. A change before that is taken
        // as handled without drawing.
        if (m_sample) m_sample->SetLogFont(Chosen());
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

int CFontDialog::GetSize() const {
    int px = std::abs(static_cast<int>(m_lf.lfHeight));
    // The result is in tenths of a point: a height of -16 gives 16 * 720 / 96 = 120, which is 12
    // points. A zero height says nothing about the size, so iPointSize, in the same unit, is used.
    return px ? fw::MulDiv(px, 720, 96) : m_cf.iPointSize;
}

void CFontDialog::GetCurrentFont(LOGFONT* lplf) const {
    // m_lf changes in OnOK, so choices made in the open dialog do not show here before that.
    if (lplf) *lplf = m_lf;
}

BOOL CFontDialog::OnInitDialog() {
    auto* face = dynamic_cast<CComboBox*>(GetDlgItem(kIdFace));
    auto* style = dynamic_cast<CComboBox*>(GetDlgItem(kIdStyle));
    auto* size = dynamic_cast<CComboBox*>(GetDlgItem(kIdSize));
    if (!face || !style || !size) return TRUE;
    for (const std::string& f : ListFontFaces())
        face->AddString(f.c_str());
    // The face given stays the choice even when the system lists it under
    // another name (it is drawn with the face that stands in for it); no
    // face at all chooses the first.
    if (m_lf.lfFaceName[0] && face->FindStringExact(-1, m_lf.lfFaceName) == CB_ERR)
        face->AddString(m_lf.lfFaceName);
    // The face is looked up again after adding, since the sorted box decides where it lands.
    face->SetCurSel(m_lf.lfFaceName[0] ? face->FindStringExact(-1, m_lf.lfFaceName) : 0);
    for (const FontStyle& s : kStyles)
        style->AddString(fw::Utf8ToCp932(s.name).c_str());
    // Weights below FW_BOLD count as normal: 600 selects the first pair, and Chosen then returns
    // FW_NORMAL for it.
    style->SetCurSel((m_lf.lfWeight >= FW_BOLD ? 2 : 0) + (m_lf.lfItalic ? 1 : 0));
    // Rounds tenths to whole points: 105 gives (105 + 5) / 10 = 11.
    int points = (GetSize() + 5) / 10;
    int best = 0;
    for (int i = 0; i < static_cast<int>(std::size(kSizes)); ++i) {
        size->AddString(fw::FormatDlgInt(kSizes[i]).c_str());
        // Keeps the nearest listed size. For 13 points, 12 and 14 are equally near, and the strict
        // comparison stays with 12.
        if (std::abs(kSizes[i] - points) < std::abs(kSizes[best] - points)) best = i;
    }
    size->SetCurSel(best);
    // The sample fills the group box.
    for (CWnd* c : GetControls()) {
        auto* group = dynamic_cast<CButton*>(c);
        if (!group || group->GetButtonStyle() != BS_GROUPBOX) continue;
        CRect r = group->m_rect;
        // The wider margin at the top leaves room for the caption of the group box.
        r.left += 6, r.top += 14, r.right -= 6, r.bottom -= 6;
        m_sample = std::make_unique<Sample>();
        m_sample->SetFont(GetDialogFont(), FALSE);
        m_sample->CreateControl("", WS_VISIBLE, r, this, 0xFFFF);
        // The selections above were made before the sample existed, so it gets its first font
        // here.
        m_sample->SetLogFont(Chosen());
        break;
    }
    return TRUE;
}

void CFontDialog::OnOK() {
    // Chosen reads the combo boxes, so it has to run before the dialog ends.
    m_lf = Chosen();
    auto* size = dynamic_cast<CComboBox*>(GetDlgItem(kIdSize));
    // iPointSize holds tenths of a point, so 12 is stored as 120.
    if (size && size->GetCurSel() >= 0) m_cf.iPointSize = kSizes[size->GetCurSel()] * 10;
    if (m_cf.lpLogFont) *m_cf.lpLogFont = m_lf;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CPrintDialog

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_setupOnly(bPrintSetupOnly != 0) {
    m_pd.Flags = dwFlags | (m_setupOnly ? PD_PRINTSETUP : 0);
    m_template.caption = m_setupOnly ? "プリンタの設定" : "印刷";
    m_template.font = DialogFont{9, "MS UI Gothic"};
    m_template.cx = 240;
    m_template.cy = m_setupOnly ? 96 : 146;
    m_template.items = {
        {DlgCtl::Static, 0xFFFF, "プリンタ名(&N):", 7, 9, 60, 10, kVis, ""},
        {DlgCtl::ComboBox, kIdPrinter, "", 68, 7, 165, 80,
         kVis | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, ""},
        {DlgCtl::Button, 0xFFFF, "印刷の向き", 7, 26, 110, 40, kVis | BS_GROUPBOX, ""},
        {DlgCtl::Button, kIdPortrait, "縦(&O)", 14, 38, 90, 10,
         kVis | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, ""},
        {DlgCtl::Button, kIdLandscape, "横(&A)", 14, 51, 90, 10, kVis | BS_AUTORADIOBUTTON, ""},
    };
    // The setup form ends with printer and orientation. OnInitDialog and OnOK make the same test,
    // because the controls added here do not exist in it.
    if (!m_setupOnly) {
        // PD_NOPAGENUMS leaves the page range controls visible but disabled.
        bool noPages = (dwFlags & PD_NOPAGENUMS) != 0;
        // UDS_AUTOBUDDY ties an up-down control to the control before it, so the spin item must
        // directly follow the copies field.
        std::vector<DlgItemTemplate> more = {
            {DlgCtl::Static, 0xFFFF, "部数(&C):", 126, 38, 40, 10, kVis, ""},
            {DlgCtl::Edit, kIdCopies, "", 168, 36, 40, 13,
             kVis | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_NUMBER, ""},
            {DlgCtl::UpDown, kIdCopiesSpin, "", 0, 0, 10, 13,
             kVis | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, ""},
            {DlgCtl::Button, 0xFFFF, "印刷範囲", 7, 70, 226, 40, kVis | BS_GROUPBOX, ""},
            {DlgCtl::Button, kIdAll, "すべて(&L)", 14, 82, 60, 10,
             kVis | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, ""},
            {DlgCtl::Button, kIdRange, "ページ指定(&G)", 14, 95, 60, 10,
             (noPages ? WS_DISABLED : 0) | kVis | BS_AUTORADIOBUTTON, ""},
            {DlgCtl::Edit, kIdFrom, "", 80, 93, 30, 13,
             (noPages ? WS_DISABLED : 0) | kVis | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_NUMBER,
             ""},
            {DlgCtl::Static, 0xFFFF, "-", 112, 95, 8, 10, kVis | SS_CENTER, ""},
            {DlgCtl::Edit, kIdTo, "", 122, 93, 30, 13,
             (noPages ? WS_DISABLED : 0) | kVis | WS_BORDER | WS_TABSTOP | ES_NUMBER, ""},
        };
        // PD_HIDEPRINTTOFILE leaves the check box out, while PD_DISABLEPRINTTOFILE shows it
        // disabled.
        if (!(dwFlags & PD_HIDEPRINTTOFILE))
            more.push_back({DlgCtl::Button, kIdToFile, "ファイルへ出力(&F)", 7, 116, 100, 10,
                            ((dwFlags & PD_DISABLEPRINTTOFILE) ? WS_DISABLED : 0) | kVis |
                                WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
                            ""});
        m_template.items.insert(m_template.items.end(), more.begin(), more.end());
    }
    // The buttons are placed from the bottom edge, at 124 in the full form and 74 in the setup
    // form. They are added last so that they end the tab order.
    int y = m_template.cy - 22;
    m_template.items.push_back({DlgCtl::Button, IDOK, "OK", 128, y, 50, 15,
                                kVis | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, ""});
    m_template.items.push_back({DlgCtl::Button, IDCANCEL, "キャンセル", 183, y, 50, 15,
                                kVis | WS_TABSTOP | BS_PUSHBUTTON, ""});
    SetTemplate(&m_template);
}

BOOL CPrintDialog::GetDefaults() {
    fw::PrinterSelection s;
    // The query fills a local, so a failure leaves m_printer untouched.
    if (!fw::GetDefaultPrinter(s)) return FALSE;
    m_printer = s;
    return TRUE;
}

BOOL CPrintDialog::OnInitDialog() {
    // The default printer is fetched only when none is set, so a selection already held is kept.
    if (m_printer.IsEmpty()) GetDefaults();
    if (auto* printers = dynamic_cast<CComboBox*>(GetDlgItem(kIdPrinter))) {
        for (const std::string& p : fw::ListPrinterNames())
            printers->AddString(p.c_str());
        printers->SetCurSel(printers->FindStringExact(-1, m_printer.device.c_str()));
        // A printer that is no longer listed leaves nothing selected. The first one is taken then,
        // if there is one.
        if (printers->GetCurSel() < 0 && printers->GetCount()) printers->SetCurSel(0);
    }
    // Orientation 2 is landscape, and any other value shows as portrait.
    CheckRadioButton(kIdPortrait, kIdLandscape,
                     m_printer.orientation == 2 ? kIdLandscape : kIdPortrait);
    if (!m_setupOnly) {
        int copies =
            std::max<int>(1, (m_pd.Flags & PD_USEDEVMODECOPIES) ? m_printer.copies : m_pd.nCopies);
        // The range is set before the position and matches the limits OnOK checks. The field's
        // text is then written separately, so it is filled even without a spin control.
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kIdCopiesSpin))) {
            spin->SetRange32(1, 9999);
            spin->SetPos(copies);
        }
        SetDlgItemText(kIdCopies, fw::FormatDlgInt(copies).c_str());
        CheckRadioButton(kIdAll, kIdRange, (m_pd.Flags & PD_PAGENUMS) ? kIdRange : kIdAll);
        SetDlgItemText(kIdFrom, fw::FormatDlgInt(m_pd.nFromPage).c_str());
        SetDlgItemText(kIdTo, fw::FormatDlgInt(m_pd.nToPage).c_str());
        CheckDlgButton(kIdToFile, (m_pd.Flags & PD_PRINTTOFILE) ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void CPrintDialog::OnOK() {
    if (auto* printers = dynamic_cast<CComboBox*>(GetDlgItem(kIdPrinter));
        printers && printers->GetCurSel() >= 0) {
        CString name;
        printers->GetLBText(printers->GetCurSel(), name);
        // The remaining settings belong to the old device, so another printer starts from a fresh
        // selection. Choosing the same one keeps them.
        if (name.str() != m_printer.device) {
            m_printer = fw::PrinterSelection();
            m_printer.device = name.str();
            m_printer.output = name.str();
        }
    }
    // Must come after the block above, which may have replaced m_printer and its orientation.
    m_printer.orientation = IsDlgButtonChecked(kIdLandscape) ? 2 : 1;
    if (!m_setupOnly) {
        CString text;
        GetDlgItemText(kIdCopies, text);
        auto copies = fw::ParseDlgInt(text.str());
        // Text that gives no number, 0 and 10000 are all refused. The return skips EndDialog, so
        // the dialog stays open with the focus on the field.
        if (!copies || *copies < 1 || *copies > 9999) {
            AfxMessageBox(fw::FormatPrompt(fw::kPromptIntRange, "1", "9999").c_str(),
                          MB_ICONEXCLAMATION, BoxText::Utf8);
            GotoDlgCtrl(GetDlgItem(kIdCopies));
            return;
        }
        m_pd.nCopies = static_cast<WORD>(*copies);
        m_printer.copies = *copies;
        // These flags report the user's choice, so they are cleared and then set again from the
        // controls. Otherwise a flag passed in would survive the user turning it off.
        m_pd.Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
        if (IsDlgButtonChecked(kIdRange)) {
            GetDlgItemText(kIdFrom, text);
            auto from = fw::ParseDlgInt(text.str());
            GetDlgItemText(kIdTo, text);
            auto to = fw::ParseDlgInt(text.str());
            int lo = m_pd.nMinPage, hi = m_pd.nMaxPage;
            // With the order checked too, two limit tests are enough. For pages 1 to 10, 3 to 3
            // passes, while 4 to 12 and 5 to 2 are refused.
            if (!from || !to || *from < lo || *to > hi || *from > *to) {
                AfxMessageBox(fw::FormatPrompt(fw::kPromptIntRange, fw::FormatDlgInt(lo),
                                               fw::FormatDlgInt(hi))
                                  .c_str(),
                              MB_ICONEXCLAMATION, BoxText::Utf8);
                GotoDlgCtrl(GetDlgItem(kIdFrom));
                return;
            }
            m_pd.Flags |= PD_PAGENUMS;
            m_pd.nFromPage = static_cast<WORD>(*from);
            m_pd.nToPage = static_cast<WORD>(*to);
        }
        if (IsDlgButtonChecked(kIdToFile)) {
            m_pd.Flags |= PD_PRINTTOFILE;
            // FILE: is the Windows port name for printing to a file and takes the place of the
            // printer's own output.
            m_printer.output = "FILE:";
        }
    }
    EndDialog(IDOK);
}
