/*
 * Shows the quantiser's parameters above its picture and checks what the dialog takes. The
 * bindings put drng first and N second, the order in which Check indexes the texts. The mode
 * travels apart from them: OnInitDialog turns string 7 into button states, and AddEdits turns the
 * buttons back into string 7 on OK.
 */
#include "sim/blocks/QtzBlock.h"

#include "fw/core/crt.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "res/SimDialogs.h"
#include "res/resource.h"

namespace {
constexpr int kRounding = 1118;
constexpr int kTruncation = 1119;
} // namespace

IMPLEMENT_DYNCREATE(CQtzView, CMonitorView)

void CQtzView::OnDraw(CDC* pDC) {
    const BlockParams rec = GetParams("ViewTitle");
    pDC->TextOut(30, 15, "Parts Name:QTZ(Quantizer), Parts Number:" + rec.str[0]);
    pDC->TextOut(30, 45, "Dinamic Range drng = " + rec.str[9] + ", Bit Length N = " + rec.str[8]);
    CBitmap picture;
    if (!LoadSimBitmap(picture, IDB_QTZ)) return;
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* old = memory.SelectObject(&picture);
    pDC->BitBlt(10, 80, kQtzPictureWidth, kQtzPictureHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap leaves the memory DC before both are destroyed on return.
    memory.SelectObject(old);
}

IMPLEMENT_DYNAMIC(CQtzPara, CBlockPara)

CQtzPara::CQtzPara(CWnd* pParent)
    : CBlockPara(IDD_QTZPARA, pParent, std::make_unique<CQtzView>(), CQtzView::kKeyword,
                 {{1116, 9}, {1117, 8}}) {}

BOOL CQtzPara::OnInitDialog() {
    CBlockPara::OnInitDialog();
    // Any stored text other than "rnd" counts as truncation, and a successful OK writes it back as
    // "trn".
    const bool rounding = SelectedRecord().str[7] == "rnd";
    CheckDlgButton(kRounding, rounding ? 1 : 0);
    CheckDlgButton(kTruncation, rounding ? 0 : 1);
    return TRUE;
}

CBlockPara::Verdict CQtzPara::Check(const std::vector<CString>& texts) {
    bool ok = true;
    auto refuse = [&ok](const char* text) {
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        ok = false;
    };
    if (!(VAtof(texts[0]) > 0.0)) refuse("Please enter a positive value  \r\nfor Dinamic Range.  ");
    const double bits = VAtof(texts[1]);
    if (!(bits > 0.0)) refuse("Please enter a positive value  \r\nfor Bits.  ");
    // Every check runs even after one has failed, so a text of -2.5 brings up two messages: not
    // positive, and not an integer.
    if (bits != static_cast<double>(VAtoi(texts[1]))) refuse("Bits should be an integer.  ");
    return ok ? Verdict::Store : Verdict::StayOpen;
}

void CQtzPara::AddEdits(std::vector<EditedString>& edits) {
    edits.push_back({7, IsDlgButtonChecked(kRounding) ? "rnd" : "trn"});
}
