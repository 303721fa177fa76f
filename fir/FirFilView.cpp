/*
 * Shows and sets up the FIR part whose taps come from a text file. ReadCoefficientFile serves both
 * the monitor, which reads the file at each paint, and the evaluator, which reads it when its
 * stored taps are not valid; its result keeps a file that could not be opened apart from one that
 * was rejected. An edited file therefore shows at the next paint, while a run goes on with the old
 * taps until the valid flag is cleared. The dialog clears it when it stores a new file or the
 * rate.
 */
#include "fir/FirFilView.h"

#include <vector>

#include "fir/FirParaDialog.h"
#include "fir/QtzCoeffs.h"
#include "fw/core/CFile.h"
#include "fw/core/crt.h"
#include "fw/core/paths.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/FileDialog.h"
#include "fw/gdi/CDC.h"
#include "res/FirDialogs.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "sim/blocks/BlockView.h"

namespace {

// Every tap is a piece of at most 99 characters and its line end, so the
// 401st tap starts within this many bytes; what lies beyond cannot change
// the result.
constexpr UINT kTapFilePrefix = (firdsp::kMaxTaps + 1) * 101 + 1;

// Where the FIRFIL record keeps its plot scale.
constexpr FilterScaleStrings kFirFilScale{5, 6, 7, 8, 9};

void RedLines(CDC* pDC, const CString& first, const CString& second) {
    CFilterMonitorView::DrawErrorLine(pDC, first, CPoint(40, 20));
    CFilterMonitorView::DrawErrorLine(pDC, second, CPoint(40, 40));
}

} // namespace

// --- CFirFilView ------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFirFilView, CFirMonitorView)

BEGIN_MESSAGE_MAP(CFirFilView, CFirMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
END_MESSAGE_MAP()

TapFileRead CFirFilView::ReadCoefficientFile(const CString& path, double* taps) {
    // The caller's array needs room for kMaxTaps values: when the file cannot be opened, that many
    // zeros are written and found keeps its initial value.
    TapFileRead read;
    CFile file;
    if (path.IsEmpty() || !file.Open(fw::MapWindowsPath(path),
                                     CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        std::fill(taps, taps + firdsp::kMaxTaps, 0.0);
        return read;
    }
    std::vector<unsigned char> bytes(kTapFilePrefix);
    UINT got = 0;
    try {
        // A read may return fewer bytes than asked for, so it repeats until the file ends or the
        // buffer is full. With 400 taps the buffer is 401 * 101 + 1 = 40502 bytes.
        for (UINT n;
             got < kTapFilePrefix && (n = file.Read(bytes.data() + got, kTapFilePrefix - got)) > 0;)
            got += n;
    } catch (const CFileException&) {
        // What could be read is all there is; the parser judges it.
    }
    // Set once the file was opened, even if it is empty or a read failed part way; got then counts
    // the bytes that arrived before the failure.
    read.found = true;
    read.file = firdsp::ParseTapFile(bytes.data(), got, taps);
    return read;
}

// Falls back on the path when no name is stored. The two pieces are joined as they are, so the
// extension has to bring its own dot.
CString CFirFilView::TapFileName(const CoeffFileParams& rec) {
    if (!rec.str[3].IsEmpty()) return rec.str[3];
    CString name, ext;
    fw::SplitPath(rec.str[2], nullptr, nullptr, &name, &ext);
    return name + ext;
}

void CFirFilView::OnDraw(CDC* pDC) {
    const CoeffFileParams rec = GetParams("ViewTitle");
    const CString& partsNo = rec.str[0];
    if (rec.str[2].IsEmpty()) {
        RedLines(pDC, "Coefficients file of " + partsNo + " is not defined!!",
                 "Double-click on it and Change Paramters.");
        return;
    }
    double taps[firdsp::kMaxTaps];
    // Fills a local array and not the record, so a paint does not affect the taps a run uses.
    const TapFileRead read = ReadCoefficientFile(rec.str[2], taps);
    int count = 0;
    if (!read.found) {
        // Asked for after the paint; until a file is found the filter is empty.
        OfflineRunResult ask;
        ask.fileRequests.push_back(
            FileRequest{kKeyword, partsNo, 2, 3, rec.str[2], TapFileName(rec), kTapFileFilter});
        // There is no return here, unlike in the branches around it: the head lines and an empty
        // response are still drawn, with a count of 0 and the zeros from the failed read.
        ReportRun(pDC, ask);
    } else if (read.file.result == firdsp::TapFileResult::TooManyTaps) {
        RedLines(pDC, "Tap count of " + partsNo + " exceeds 400!!",
                 "Double-click on it and Change Paramters.");
        return;
    } else if (read.file.result == firdsp::TapFileResult::IllegalCharacter) {
        RedLines(pDC, "Coefficients file of " + partsNo + " is illegal format!!",
                 "Double-click on it and Change Paramters.");
        return;
    } else {
        count = read.file.count;
    }
    DrawHeadLines(pDC, "Parts Name:FIRFIL(FIR Filter, up to 400th order), Parts Number:" + partsNo,
                  "Sampling Frequency:" + rec.str[4] + "[Hz]" + ", Tap Count:" + VFormatInt(count) +
                      QuantizeLineText(rec.str[10]));
    // Has to come before the response, which is plotted from the same local array.
    QuantizeForDrawing(pDC, partsNo, rec.str[10], taps, count);
    DrawTapResponse(pDC, rec.str, kFirFilScale, VAtof(rec.str[4]), taps, count);
}

void CFirFilView::OnScaleChange() {
    RunFilterScaleChange<CoeffFileParams>(*this, kKeyword, kFirFilScale);
}

// --- CFirFilPara ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFirFilPara, CDialog)

BEGIN_MESSAGE_MAP(CFirFilPara, CDialog)
ON_BN_CLICKED(1058, OnChangeCoefficients)
ON_BN_CLICKED(1059, OnFormatHelp)
ON_BN_CLICKED(1113, OnQuantizeCoefficients)
END_MESSAGE_MAP()

CFirFilPara::CFirFilPara(CWnd* pParent) : CDialog(IDD_FIRFILPARA, pParent) {}

BOOL CFirFilPara::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowFirPicture(*this, IDB_FIRFIL);
    SelectedRecordStrings selected(CFirFilView::kKeyword);
    // The dialog shows the file's name alone; the full path stays in string 2.
    SetDlgItemText(1060, selected.Get(3));
    SetDlgItemText(1065, selected.Get(4));
    return TRUE;
}

void CFirFilPara::OnChangeCoefficients() {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    CFirFilView::kTapFileFilter, this);
    // Cancelling the file box changes nothing. After a choice the record is written at once, so
    // cancelling the parameter dialog later does not bring the old file back.
    if (dlg.DoModal() != IDOK) return;
    SetDlgItemText(1060, dlg.GetFileName());
    // The part's file is the new one at once; taps read from another file
    // are not used again.
    StoreSelectedStrings(CFirFilView::kKeyword, {{2, dlg.GetPathName()}, {3, dlg.GetFileName()}},
                         ClearCoefficients::Yes);
}

void CFirFilPara::OnFormatHelp() {
    CFirFilFmt help(this);
    // Set before DoModal, because DoDataExchange copies the member into the control when the box
    // opens.
    help.m_strExample = CFirFilFmt::Example();
    help.DoModal();
}

void CFirFilPara::OnQuantizeCoefficients() {
    RunQuantizeCoefficients<CQtzCoeffsFil>();
}

// Stores just the rate, as the file was stored when it was chosen. Clearing the taps also makes
// the next run read the file again, so OK picks up a file edited under the same name.
void CFirFilPara::OnOK() {
    const CString fs = ReadParamText(*this, 1065);
    const PlotReset reset{fs, 4, kFirFilScale};
    StoreSelectedStrings(CFirFilView::kKeyword, {{4, fs}}, ClearCoefficients::Yes, &reset);
    EndDialog(IDOK);
}

// --- CFirFilFmt -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFirFilFmt, CDialog)

CFirFilFmt::CFirFilFmt(CWnd* pParent) : CDialog(IDD_FIRFILFMT, pParent) {}

// Twelve values, one to a line, that show the accepted spellings: a sign, an exponent, no digit
// before the point, and a last line without a line end. The literals join up, so "-." and "222"
// make -.222.
CString CFirFilFmt::Example() {
    return "0.1234\r\n0.5678\r\n1.2\r\n-0.22\r\n4\r\n9.87e-2\r\n-0.15e-1\r\n0.00\r\n.111\r\n-."
           "222\r\n."
           "001e2\r\n0";
}

void CFirFilFmt::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1100, m_strExample);
}
