/*
 * Lets the user edit the record of the selected part through one shared dialog class, which the
 * part types configure with a keyword, a picture and a table pairing edit controls with record
 * strings. OnInitDialog claims the record and fills the edits from it; OnOK reads them back, lets
 * Warn speak, and stores them under the store lock. The keyword's record kind decides which
 * accessor claims the record and which quantisation dialog opens. Two small help dialogs show
 * example coefficient files built from constant tables.
 */
#include "iir/coeff/CoeffDialogs.h"

#include <algorithm>

#include "fw/core/crt.h"
#include "fw/gdi/CDC.h"
#include "fw/wnd/App.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "iir/QuantizeDialogs.h"
#include "iir/coeff/CoeffViews.h"
#include "iir/coeff/CoefficientFiles.h"
#include "res/IirCoefDialogs.h"
#include "schematic/PelkDoc.h"

// Shown for a slope strictly above 1.0: a slope of 1.0 passes silently, 1.2 brings up the box.
const char* const kSlopeWarning = "1.0 or less value is recommended  \r\nfor Slope parameter.  ";

namespace {

// The record of the selected part of the type, claimed when its parts
// number has none yet (through the type's accessor).
void ClaimSelected(const CMonitorView& view, const char* keyword) {
    // The calls are made for their side effect and the returned parameters are ignored. The
    // keyword must belong to a registered part type, because the result of FindPartType is used
    // without a check.
    switch (FindPartType(keyword)->kind) {
    case RecordKind::Biquad:
        view.GetParams<BiquadParams>(keyword, "SelectedPart");
        break;
    case RecordKind::CoeffFile:
        view.GetParams<CoeffFileParams>(keyword, "SelectedPart");
        break;
    default:
        view.GetParams<IirEqParams>(keyword, "SelectedPart");
        break;
    }
}

// The engine reads or designs the part's coefficients again.
void ClearCoefficientsValid(ParamStore& store, const char* keyword, int r) {
    // The record type is found by trying: a null result means the keyword keeps another kind of
    // record. BIQUAD matches neither and has no flag to clear. The caller passes a record index
    // that is not negative and holds the store lock, so r still names the same record here.
    if (CoeffFileParams* files = store.Records<CoeffFileParams>(keyword))
        files[r].bCoeffsValid = 0;
    else if (IirEqParams* equalisers = store.Records<IirEqParams>(keyword))
        equalisers[r].bCoeffsValid = 0;
}

// The picture at most size large: itself when it fits, else a copy shrunk
// to fit (its proportions kept), each pixel the darkest of those it covers
// so that thin lines stay.
std::shared_ptr<fw::Surface> FitPicture(const std::shared_ptr<fw::Surface>& picture, CSize size) {
    if (!picture || size.cx <= 0 || size.cy <= 0) return picture;
    const int w = picture->Width(), h = picture->Height();
    if (w <= size.cx && h <= size.cy) return picture;
    // The tighter side decides. A 300 x 200 picture in a 150 x 150 control has ratios 0.5 and
    // 0.75, so it is scaled by 0.5 to 150 x 100.
    const double scale =
        std::min(static_cast<double>(size.cx) / w, static_cast<double>(size.cy) / h);
    // The cast truncates, so a very flat picture could lose a side altogether: 1000 x 2 scaled by
    // 0.1 gives a height of 0, which is raised to 1.
    const int cx = std::max(1, static_cast<int>(w * scale)),
              cy = std::max(1, static_cast<int>(h * scale));
    auto out = std::make_shared<fw::Surface>(cx, cy, picture->GetFormat(),
                                             picture->IsMono() ? 1u : 0xFFFFFFu);
    fw::Surface source = *picture;
    CDC from, to;
    from.Attach(&source);
    to.Attach(out.get());
    // COLORONCOLOR would drop whole rows and columns here, and one-pixel lines with them.
    to.SetStretchBltMode(BLACKONWHITE);
    to.StretchBlt(0, 0, cx, cy, &from, 0, 0, w, h, SRCCOPY);
    to.Detach();
    from.Detach();
    return out;
}

// Never yields QuantizeDialog::Iir, which belongs to the designed filters; the equalisers take the
// default branch.
QuantizeDialog QuantizeDialogOf(const char* keyword) {
    switch (FindPartType(keyword)->kind) {
    case RecordKind::Biquad:
        return QuantizeDialog::Biquad;
    case RecordKind::CoeffFile:
        return QuantizeDialog::CoeffFile;
    default:
        return QuantizeDialog::IirEq;
    }
}

} // namespace

// --- CCoeffPara ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCoeffPara, CDialog)

BEGIN_MESSAGE_MAP(CCoeffPara, CDialog)
ON_BN_CLICKED(IDC_COEF_QUANTIZE, OnQuantizeCoefficients)
ON_BN_CLICKED(IDC_COEF_CHANGE, OnChangeCoefficients)
ON_BN_CLICKED(IDC_COEF_HELP, OnFormatHelp)
END_MESSAGE_MAP()

CCoeffPara::CCoeffPara(UINT idd, CWnd* pParent, std::unique_ptr<CMonitorView> view,
                       const char* keyword, UINT picture, std::vector<ParamBinding> bindings,
                       FsStrings fs)
    : CDialog(idd, pParent), m_view(std::move(view)), m_keyword(keyword), m_picture(picture),
      m_bindings(std::move(bindings)), m_fs(fs) {}

CCoeffPara::~CCoeffPara() = default;

// Gives an empty string when there is no document, no record or no such string. The result is
// copied from the store before the lock is released, so the caller may keep it after the record
// changes.
CString CCoeffPara::SelectedString(int i) const {
    CPelkDoc* doc = m_view->StoreDocument();
    if (!doc) return CString();
    ParamStore& store = doc->m_params;
    auto lock = store.Lock();
    const int r = store.FindRecord(m_keyword, store.ResolveKey(m_keyword, "SelectedPart", ""));
    const CString* s = r < 0 ? nullptr : store.String(m_keyword, r, i);
    return s ? *s : CString();
}

BOOL CCoeffPara::OnInitDialog() {
    CDialog::OnInitDialog();
    // Must come before the strings are read: SelectedString does not create a record, so a part
    // without one would show empty edits.
    ClaimSelected(*m_view, m_keyword);
    for (const ParamBinding& b : m_bindings)
        SetDlgItemText(b.control, SelectedString(b.string));
    // The coefficient-file dialogs show the file's name.
    if (FindPartType(m_keyword)->kind == RecordKind::CoeffFile)
        SetDlgItemText(IDC_COEF_FILENAME, SelectedString(3));
    // The cast gives null when the control is missing or is not a static, and the dialog then
    // opens without its picture.
    if (auto* picture = dynamic_cast<CStatic*>(GetDlgItem(m_picture))) {
        CRect r;
        picture->GetClientRect(&r);
        // Kept in a member because the control receives a bare pointer, which has to stay valid
        // while the dialog is shown.
        m_shownPicture = FitPicture(IirCoefBitmap(m_picture), r.Size());
        picture->SetPicture(m_shownPicture.get());
    }
    return TRUE;
}

// By default there is nothing to warn of; CShelfPara overrides this. An override can inform the
// user but cannot stop the store, as it returns nothing.
void CCoeffPara::Warn(const std::vector<CString>&) {}

void CCoeffPara::OnOK() {
    std::vector<CString> texts;
    for (const ParamBinding& b : m_bindings)
        texts.push_back(ReadParamText(*this, b.control));
    // Called before the lock is taken, so a box waiting for the user does not block others who
    // need the store.
    Warn(texts);
    std::vector<EditedString> edits;
    // texts was filled in the order of m_bindings, so the same index pairs each text with its
    // record string.
    for (size_t i = 0; i < m_bindings.size(); ++i)
        edits.push_back({m_bindings[i].string, texts[i]});
    if (CPelkDoc* doc = m_view->StoreDocument()) {
        ParamStore& store = doc->m_params;
        // Held from the lookup to the clearing of the flag, so r stays valid and nobody who takes
        // the lock sees new strings beside a flag that still calls the old coefficients valid.
        auto lock = store.Lock();
        const int r = store.FindRecord(m_keyword, store.ResolveKey(m_keyword, "SelectedPart", ""));
        if (r >= 0) {
            // A new sampling frequency: the plot spans 0 to half of it again.
            CString fs;
            for (const EditedString& e : edits)
                if (e.index == m_fs.fs) fs = e.text;
            // Compares numbers, not texts, and must do so before StoreEditedStrings replaces the
            // old value. Going from "48000" to "48000.0" leaves the plot range alone; going to
            // "44100" sets it to 0 and 22050.
            if (!(VAtof(*store.String(m_keyword, r, m_fs.fs)) == VAtof(fs))) {
                edits.push_back({m_fs.start, "0"});
                edits.push_back({m_fs.end, VFormatFixed(VAtof(fs) * 0.5)});
            }
            StoreEditedStrings(*m_view, m_keyword, "SelectedPart", edits);
            // Done on every OK that finds a record, even if no text changed. This is also when a
            // file picked earlier with OnChangeCoefficients gets its flag cleared.
            ClearCoefficientsValid(store, m_keyword, r);
        }
    }
    // Closes with IDOK even when no document or record was found and nothing was stored.
    EndDialog(IDOK);
}

// Texts typed since the dialog opened are still in the edits alone at this point; OnOK is what
// puts them into the record.
void CCoeffPara::OnQuantizeCoefficients() {
    RunQuantizeDialog(QuantizeDialogOf(m_keyword));
}

void CCoeffPara::OnChangeCoefficients() {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    coeffparts::kCoefficientFileFilter, this);
    if (dlg.DoModal() != IDOK) return;
    SetDlgItemText(IDC_COEF_FILENAME, dlg.GetFileName());
    // Strings 2 and 3 are path and name in coefficient-file records only. Elsewhere string 2 is
    // the sampling frequency, so this handler must not be reached from the other dialogs, though
    // they share its message map. OnOK does not overwrite the choice, since neither string is
    // bound to an edit.
    StoreEditedStrings(*m_view, m_keyword, "SelectedPart",
                       {{2, dlg.GetPathName()}, {3, dlg.GetFileName()}});
}

void CCoeffPara::OnFormatHelp() {
    // Wrapping the keyword in a CString compares its characters; comparing two char pointers would
    // compare addresses. Any other keyword gets the IIRFIL format.
    if (CString(m_keyword) == "BIQUAD8") {
        CBiquad8Fmt help(this);
        help.m_strExample = CBiquad8Fmt::ExampleFile();
        help.DoModal();
    } else {
        CIirFilFmt help(this);
        help.m_strExample = CIirFilFmt::ExampleFile();
        help.DoModal();
    }
}

// --- the seven dialogs --------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBiquadPara, CCoeffPara)
CBiquadPara::CBiquadPara(CWnd* pParent)
    : CCoeffPara(IDD_BIQUADPARA, pParent, std::make_unique<CBiquadView>(), "BIQUAD", IDB_BIQUAD,
                 {{IDC_COEF_FS, 2},
                  {IDC_COEF_B2, 7},
                  {IDC_COEF_B1, 6},
                  {IDC_COEF_A2, 5},
                  {IDC_COEF_A1, 4},
                  {IDC_COEF_A0, 3}},
                 {2, 8, 9}) {}

// The pairs give an edit control and its record string; the last braces give the strings of
// sampling frequency, plot start and plot end. The frequency is string 4 here because 2 and 3 hold
// the coefficient file's path and name.
IMPLEMENT_DYNAMIC(CBiquad8Para, CCoeffPara)
CBiquad8Para::CBiquad8Para(CWnd* pParent)
    : CCoeffPara(IDD_BIQUAD8PARA, pParent, std::make_unique<CBiquad8View>(), "BIQUAD8", IDB_BIQUAD8,
                 {{IDC_COEF_FS, 4}}, {4, 5, 6}) {}

IMPLEMENT_DYNAMIC(CIirFilPara, CCoeffPara)
CIirFilPara::CIirFilPara(CWnd* pParent)
    : CCoeffPara(IDD_IIRFILPARA, pParent, std::make_unique<CIirFilView>(), "IIRFIL", IDB_IIRFIL,
                 {{IDC_COEF_FS, 4}}, {4, 5, 6}) {}

// Warn looks at the last text read, so a shelf dialog must keep its slope as the last binding.
IMPLEMENT_DYNAMIC(CShelfPara, CCoeffPara)

void CShelfPara::Warn(const std::vector<CString>& texts) {
    // The slope is the last edit of a shelf dialog.
    if (VAtof(texts.back()) > 1.0)
        MessageBox(kSlopeWarning, AfxGetApp() ? AfxGetApp()->m_pszAppName : "", MB_OK);
}

IMPLEMENT_DYNAMIC(CLowShPara, CShelfPara)
CLowShPara::CLowShPara(CWnd* pParent)
    : CShelfPara(IDD_LOWSHPARA, pParent, std::make_unique<CLowShView>(), "LOWSH", IDB_LOWSH,
                 {{IDC_COEF_FS, 2}, {IDC_COEF_FC, 3}, {IDC_COEF_GAIN, 4}, {IDC_COEF_SLOPE, 5}},
                 {2, 6, 7}) {}

IMPLEMENT_DYNAMIC(CHighShPara, CShelfPara)
CHighShPara::CHighShPara(CWnd* pParent)
    : CShelfPara(IDD_HIGHSHPARA, pParent, std::make_unique<CHighShView>(), "HIGHSH", IDB_HIGHSH,
                 {{IDC_COEF_FS, 2}, {IDC_COEF_FC, 3}, {IDC_COEF_GAIN, 4}, {IDC_COEF_SLOPE, 5}},
                 {2, 6, 7}) {}

// String 5 holds Q where the shelves keep their slope. Deriving from CCoeffPara directly keeps the
// slope warning away from it.
IMPLEMENT_DYNAMIC(CPeakingPara, CCoeffPara)
CPeakingPara::CPeakingPara(CWnd* pParent)
    : CCoeffPara(IDD_PEAKINGPARA, pParent, std::make_unique<CPeakingView>(), "PEAKING", IDB_PEAKING,
                 {{IDC_COEF_FS, 2}, {IDC_COEF_FC, 3}, {IDC_COEF_GAIN, 4}, {IDC_COEF_Q, 5}},
                 {2, 6, 7}) {}

// A notch has no gain edit, so string 4 is skipped and OK does not include it in the edits; the
// other strings keep the places they have in the peaking filter.
IMPLEMENT_DYNAMIC(CNotchPara, CCoeffPara)
CNotchPara::CNotchPara(CWnd* pParent)
    : CCoeffPara(IDD_NOTCHPARA, pParent, std::make_unique<CNotchView>(), "NOTCH", IDB_NOTCH,
                 {{IDC_COEF_FS, 2}, {IDC_COEF_FC, 3}, {IDC_COEF_Q, 5}}, {2, 6, 7}) {}

// --- the format help ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCoefficientFormatHelp, CDialog)

BOOL CCoefficientFormatHelp::OnInitDialog() {
    CDialog::OnInitDialog();
    // m_strExample is read once, here, so the caller must fill it before DoModal.
    SetDlgItemText(IDC_COEF_EXAMPLE, m_strExample);
    return TRUE;
}

IMPLEMENT_DYNAMIC(CBiquad8Fmt, CCoefficientFormatHelp)
CBiquad8Fmt::CBiquad8Fmt(CWnd* pParent) : CCoefficientFormatHelp(IDD_BIQUAD8FMT, pParent) {}

// The numbers carry no labels, so their order alone tells them apart. The signs of b1 and b2 are
// those of a denominator 1 + b1 z^-1 + b2 z^-2: the first section then has a gain of 0.180127484 /
// 0.180127483, about 1, at 0 Hz.
CString CBiquad8Fmt::ExampleFile() {
    // Eight low-pass sections, a0 a1 a2 b1 b2 each.
    static const char* const kSections[8][5] = {
        {"0.045031871", "0.090063742", "0.045031871", "-1.809593597", "0.989721080"},
        {"0.041412648", "0.082825296", "0.041412648", "-1.804111507", "0.969762099"},
        {"0.035166235", "0.070332470", "0.035166235", "-1.810393010", "0.951057950"},
        {"0.027170021", "0.054340042", "0.027170021", "-1.825486480", "0.934166564"},
        {"0.018559983", "0.037119967", "0.018559983", "-1.845425755", "0.919665689"},
        {"0.010593737", "0.021187475", "0.010593737", "-1.865758087", "0.908133037"},
        {"0.004473381", "0.008946762", "0.004473381", "-1.882202921", "0.900096445"},
        {"0.001149822", "0.002299644", "0.001149822", "-1.891366248", "0.895965535"},
    };
    CString text;
    for (const auto& section : kSections)
        for (const char* number : section)
            text += CString(number) + "\r\n";
    return text;
}

IMPLEMENT_DYNAMIC(CIirFilFmt, CCoefficientFormatHelp)
CIirFilFmt::CIirFilFmt(CWnd* pParent) : CCoefficientFormatHelp(IDD_IIRFILFMT, pParent) {}

// Here the labels name the coefficients: ten lines a0 to a9 and nine lines b1 to b9 make 19, with
// no line for b0.
CString CIirFilFmt::ExampleFile() {
    static const char* const kLines[19] = {
        "a0 = 0.1234", "a1 = 0.5678", "a2 = 1.2", "a3 = -0.22", "a4 = 0",       "a5 = 0", "a6 = 0",
        "a7 = 0",      "a8 = 0",      "a9 = 0",   "b1 = -1.2",  "b2 = 3.21e-3", "b3 = 1", "b4 = 0",
        "b5 = 0",      "b6 = 0",      "b7 = 0",   "b8 = 0",     "b9 = 0"};
    CString text;
    // Index 18 is the last line and gets no CR LF, unlike the BIQUAD8 example; a longer table must
    // change both this bound and the test.
    for (int i = 0; i < 19; ++i)
        text += CString(kLines[i]) + (i < 18 ? "\r\n" : "");
    return text;
}
